// The core check: built from every object of the core library with Qt Core and Qt Sql alone, this
// program links only while no rule, query or commit calls into a window, a widget or the printer.
int main()
{
    return 0;
}
