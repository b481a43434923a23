#include "printkit/requisitionform.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/printer.h"
#include "printkit/centredletterhead.h"
#include "printkit/printjob.h"

namespace jxc {

namespace {

constexpr int kWidth = 10200; // the grid's width, over which line 1 and the title are centred
constexpr int kLeft = 800;
constexpr int kTitleCharWidth = 360;

RequisitionForm makeForm()
{
    RequisitionForm f;
    f.title = QStringLiteral("办公用品申领单");
    for (int y : {1400, 2000, 2600, 3600, 5000, 5600, 7000})
        f.rules.append({800, y, 11000, y});
    f.rules.append({800, 1400, 800, 7000});
    f.rules.append({2800, 1400, 2800, 7000});
    // The two middle lines stop at 2600, so the first two rows hold two pairs of caption and
    // field, the rows below one wide field each.
    f.rules.append({5900, 1400, 5900, 2600});
    f.rules.append({7900, 1400, 7900, 2600});
    f.rules.append({11000, 1400, 11000, 7000});
    f.captions = {
        {QStringLiteral("申请人"), 1000, 1500},   {QStringLiteral("部门"), 1000, 2100},
        {QStringLiteral("申领物品"), 1000, 2700}, {QStringLiteral("申领说明"), 1000, 3700},
        {QStringLiteral("审批结果"), 1000, 5100}, {QStringLiteral("审批意见"), 1000, 5700},
        {QStringLiteral("申请日期"), 6100, 1500}, {QStringLiteral("部门负责人"), 6100, 2100},
    };
    return f;
}

} // namespace

const RequisitionForm &requisitionForm()
{
    static const RequisitionForm form = makeForm();
    return form;
}

double requisitionTitleX(const QString &title)
{
    // Seven characters take 7 * 360 = 2520 twips, which leaves (10200 - 2520) / 2 = 3840 on either
    // side; 800 + 3840 gives 4640.
    return CentredX(kWidth, kLeft, double(kTitleCharWidth) * double(title.size()));
}

QString printRequisitionForm()
{
    const RequisitionForm &form = requisitionForm();
    return printJob([&form] {
        // Read inside the job, so that a TitleWidth that is not a number ends the print with its
        // reason.
        const double line1 = centringWidth(Module1::TitleWidth, QStringLiteral("TitleWidth"));
        prnt1(CentredX(kWidth, kLeft, line1), 100, 16, Module1::HeaderLine1);
        prnt1(requisitionTitleX(form.title), 800, 18, form.title);
        for (const RequisitionForm::Rule &r : form.rules)
            printer().Line(r.x1, r.y1, r.x2, r.y2);
        for (const RequisitionForm::Caption &c : form.captions)
            prnt1(c.x, c.y, 16, c.text);
    });
}

} // namespace jxc
