#!/usr/bin/env bash
# Fails when product code writes an older form of an idiom that has one shared form, so that a
# window copied from the nearest one copies the shared form. Tests and benchmarks are not read;
# files not yet added to git are, so a new window is checked before its first commit.
# Usage: scripts/check-idioms.sh
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(app common db inventory maintenance platform printing printkit purchasing queries returns seeder)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}" | sort -u)
else
  mapfile -t files < <(find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
fi

perl - "${files[@]}" <<'PERL'
use strict;
use warnings;
use utf8;
binmode(STDOUT, ':encoding(UTF-8)');

# A call's parenthesised arguments, nested calls and string literals included.
my $args = qr/(?<args>\((?:[^()"]++|"(?:[^"\\]|\\.)*+"|(?&args))*+\))/;
# The money pattern as a literal, in each way a window writes one.
my $money = qr/(?:QStringLiteral\(\s*(?:u8|u)?"\#{4}0\.00"\s*\)|QString\(\s*(?:u8)?"\#{4}0\.00"\s*\)
               |QLatin1String(?:View)?\(\s*"\#{4}0\.00"\s*\)|(?:u8|u|L|U)?"\#{4}0\.00"(?:_s|_L1)?)/x;
# The box title of criticalNotice, in each way a window writes a text literal.
my $notice = qr/(?:(?:QStringLiteral|QString(?:::fromUtf8)?|tr)\(\s*(?:u8|u)?"提示"\s*\)|(?:u8|u)?"提示"(?:_s)?)/x;
# vbCritical alone (vbOKOnly is 0), as an int or not; a style chosen by a condition is another box.
my $vb = qr/(?:jxc::)?/;
my $critical = qr/(?:int\(\s*)?(?:${vb}vbOKOnly\s*[+|]\s*)?${vb}vbCritical(?:\s*[+|]\s*${vb}vbOKOnly)?(?:\s*\))?/;
# The last arguments of a MsgBox that criticalNotice writes: its title (a literal, or a constant
# of this file holding it: $_[1]) and, after it, the window that owns the box.
sub criticalNoticeCall {
    my ($call, $constants) = @_;
    return 0 unless $call =~ /,\s*$critical\s*,\s*(?:$notice|(\w+))\s*(?:,\s*[^,()]+?\s*)?\)\z/;
    return !defined($1) || $constants->{notice}{$1};
}
# A caption made bold (the default weight) at a point size.
# (A text, not a pattern: it refers to the label the heading rule has named v.)
# Bold, in each way a font says it.
my $bolder = qr/(?:setBold\(\s*true\s*\)|setWeight\(\s*QFont::(?:Bold|DemiBold|ExtraBold|Black)\s*\))/;
my $boldCaption = q{setCaptionFont\(\s*\k<v>\s*,\s*[^,;()]+?\s*(?:,\s*(?:jxc::)?CaptionWeight::Bold\s*)?\);};

# Each rule: the files of the shared form itself (not read for it), what to write instead, the
# text it reads, the pattern over the whole file (a form spread over lines is found too) and,
# where a pattern alone cannot tell, a test of what it matched. Every rule reads the file with
# its comments blanked, so a comment that names an old form is not one; a 'code' rule also has
# the contents of string and character literals blanked, a 'text' rule (which must see a
# literal's content) keeps them but skips a match that begins inside a literal.
my @rules = (
    [qr{^platform/namedcontrols\.cpp$}, 'namedButton(parent, name, caption)', 'code',
     qr/\bnamed\(\s*new\s+QPushButton\b/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedButton(parent, name, caption, EnterPresses::Focused or ::Never)', 'code',
     qr/->setAutoDefault\(/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedLabel(parent, name, caption), or new Label(caption, parent) for one without name', 'code',
     qr/\breturn\s+(?:named\(\s*)?new\s+Label\(|\bnamed\(\s*new\s+Label\(/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedBox(parent, name)', 'code',
     qr/\bnamed\(\s*new\s+TextBox\(/],
    # A control made first and named after: the same control as the maker's.
    [qr{^platform/namedcontrols\.cpp$}, 'namedButton, namedBox, namedDataControl, namedCombo or namedList', 'code',
     qr/(?<![\w:])(?<v>[\w>.-]+)\s*=\s*new\s+(?:jxc::)?(?:QPushButton|TextBox|Adodc|DataCombo|DataList)\b[^;]*;/,
     sub { my ($v) = $_[0] =~ /^([\w>.-]+)/; $_[2] =~ /(?:\bnamed\(\s*\Q$v\E\s*,|\Q$v\E\s*->\s*setObjectName\()/ }],
    [qr{^platform/namedcontrols\.cpp$}, 'namedLabel(parent, name, caption)', 'code',
     qr/(?<![\w:])(?<v>[\w>.-]+)\s*=\s*new\s+(?:jxc::)?Q?Label\b[^;]*;/,
     sub { my ($v) = $_[0] =~ /^([\w>.-]+)/; $_[2] =~ /(?:\bnamed\(\s*\Q$v\E\s*,|\Q$v\E\s*->\s*setObjectName\()/ }],
    [qr{^platform/namedcontrols\.cpp$}, 'namedDataControl(parent, name, record source)', 'code',
     qr/\bnamed\(\s*new\s+(?:jxc::)?Adodc\b/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedCombo(parent, name, data control, list field)', 'code',
     qr/\bnamed\(\s*new\s+(?:jxc::)?DataCombo\b/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedList(parent, name, data control, list field)', 'code',
     qr/\bnamed\(\s*new\s+(?:jxc::)?DataList\b/],
    # A label made, then made bold and centred at once; a label that keeps its weight
    # (CaptionWeight::AsIs) is no heading.
    [qr{^platform/namedcontrols\.cpp$}, 'namedHeading(parent, name, caption, points)', 'code',
     qr/(?<![\w.>-])(?<v>[\w.>-]+)\s*=\s*(?:named\(\s*new\s+(?:jxc::)?Q?Label\s*$args|namedLabel\s*$args)[^;]*;\s*
        (?:$boldCaption\s*\k<v>->setAlignment\(\s*Qt::AlignCenter\s*\);
          |\k<v>->setAlignment\(\s*Qt::AlignCenter\s*\);\s*$boldCaption)/x],
    [qr{^platform/namedcontrols\.cpp$}, 'namedMenu(bar or menu, name, caption) or namedItem(bar or menu, name, caption)', 'code',
     qr/\bnamed\(\s*[\w>.-]+->add(?:Menu|Action)\(/],
    [qr{^platform/msgbox\.cpp$}, 'criticalNotice(text) or criticalNotice(text, window)', 'text',
     qr/\bMsgBox\s*$args/, \&criticalNoticeCall],
    [qr{^platform/msgbox\.cpp$}, 'criticalNotice(text), or MsgBox(text, vbCritical, title) for another title', 'code',
     qr/\bQMessageBox\s*::\s*(?:critical\s*\(|Critical\b)/],
    # Through a constant of this file holding the pattern too ($_[1]: the file's money constants).
    [qr{^platform/numbertext\.cpp$}, 'moneyText(value)', 'text',
     qr/\bFormat\s*$args/,
     sub { $_[0] =~ /,\s*(?:$money|(\w+))\s*\)\z/ && (!defined($1) || $_[1]{money}{$1}) }],
    # Two decimals through Qt's own number writers: the same text for a money amount.
    [qr{^platform/numbertext\.cpp$}, 'moneyText(value)', 'code',
     qr/\bQString\s*::\s*number\s*$args|\.arg\s*$args/,
     sub { $_[3] =~ /,\s*'f'\s*,\s*2\s*\)\z/ }],
    [qr{^platform/numbertext\.cpp$}, 'moneyText(value)', 'text',
     qr/\bQString\s*::\s*asprintf\s*\(\s*"%\.2f"/],
    # A font changed in size, made bold or not; a change of the weight alone is no caption.
    [qr{^platform/controls\.cpp$}, 'setCaptionFont(control, points), CaptionWeight::AsIs to keep the weight', 'code',
     qr/\b(?:QFont|auto)\s+(?<f>\w+)\s*(?:=\s*|[({]\s*)(?<c>[\w>.-]+?)(?:->|\.)font\(\)\s*[)}]?\s*;\s*
        (?:\k<f>\.$bolder;\s*)?\k<f>\.setPointSize(?:F)?\([^;]*\);\s*(?:\k<f>\.$bolder;\s*)?
        \k<c>(?:->|\.)setFont\(\s*\k<f>\s*\);/x],
    # A font made whole at a size, for a control.
    [qr{^platform/controls\.cpp$}, 'setCaptionFont(control, points), CaptionWeight::AsIs to keep the weight', 'code',
     qr/(?:->|\.)setFont\(\s*QFont\s*[({][^;]*?,\s*\d+\s*(?:,\s*(?:QFont::\w+|true|false)\s*)?[)}]\s*\)/],
    [qr{^common/documentlineentry\.cpp$}, 'pickLevelOne(entry, codeBox, sameCode)', 'code',
     qr/=\s*levelOneCode\([^;]*\)\)\s*\{\s*if\s*\(\s*[\w>.-]+->text\(\)\s*==\s*\*code\s*\)/],
    [qr{^platform/numbertext\.(?:h|cpp)$}, 'another name: plainNumber is the number text writer of numbertext', 'code',
     qr/^[\w:<>]+[ \t]+plainNumber\(/m],
    # The dialogs of a copy run the events: only a long action, which holds the program, has them.
    [qr{^platform/(?:forms\.cpp|copydialogs\.(?:h|cpp))$}, 'runLongAction([this](const CopyDialogs &dialogs) { ... })', 'code',
     qr/\b(?:copyDialogsFor|shownCopyDialogsFor)\s*\(/],
);

# Blanks a stretch of text in place, its line breaks kept so that lines and columns stay.
sub blank {
    my ($view, $from, $length) = @_;
    (my $blanks = substr($$view, $from, $length)) =~ s/[^\n]/ /g;
    substr($$view, $from, $length) = $blanks;
}

# The two texts the rules read: comments blanked, and literals' contents blanked too.
sub views {
    my ($text) = @_;
    my ($code, $kept) = ($text, $text);
    while ($text =~ m{
          (?<comment>//[^\n]*|/\*.*?(?:\*/|\z))
        | (?<raw>(?<!\w)(?:u8|u|U|L)?R"(?<delimiter>[^()\\\s]{0,16})\(.*?\)\k<delimiter>")
        | (?<open>(?<!\w)(?:u8|u|U|L)?")(?<string>(?:[^"\\\n]|\\.)*)"
        | (?<open>(?<!\w)(?:u8|u|U|L)?')(?<string>(?:[^'\\\n]|\\.)+)'
    }gsx) {
        my ($from, $to) = ($-[0], $+[0]);
        if (defined $+{comment}) {
            blank($_, $from, $to - $from) for \$code, \$kept;
        } elsif (defined $+{raw}) {
            # Its content may hold quotes and brackets the argument pattern would misread.
            for my $view (\$code, \$kept) {
                blank($view, $from, $to - $from);
                substr($$view, $from, 1) = '"';
                substr($$view, $to - 1, 1) = '"';
            }
        } else {
            my ($content, $length) = ($from + length($+{open}), length($+{string}));
            blank(\$code, $content, $length);
            # A character literal's content is no rule's concern, and ')' or '"' would mislead.
            blank(\$kept, $content, $length) if $+{open} =~ /'\z/;
        }
    }
    return ($code, $kept);
}

my $found = 0;
for my $file (@ARGV) {
    # A file deleted but not yet committed is gone from the tree.
    next unless -f $file;
    open(my $in, '<:encoding(UTF-8)', $file) or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close($in);
    my ($code, $kept) = views($text);
    my %view = (code => $code, text => $kept);

    # The file's constants that hold a form's literal: a rule's pattern reads their names too.
    my %constants = (money => {}, notice => {});
    for my $kind ([money => $money], [notice => $notice]) {
        my ($name, $literal) = @$kind;
        while ($kept =~ /\b(\w+)\s*(?:\[\s*\])?\s*(?:=\s*\{?|\{|\()\s*$literal\s*[})]?\s*[;,]/g) {
            $constants{$name}{$1} = 1 if substr($code, $-[0], 1) eq substr($kept, $-[0], 1);
        }
        while ($kept =~ /^\s*\#\s*define\s+(\w+)\s+$literal\s*$/mg) {
            $constants{$name}{$1} = 1;
        }
    }

    my %reported;
    for my $rule (@rules) {
        my ($home, $instead, $reads, $pattern, $test) = @$rule;
        next if $file =~ $home;
        my $read = $view{$reads};
        while ($read =~ /$pattern/g) {
            my ($at, $end) = ($-[0], $+[0]);
            # The next search starts inside this match: a form can stand inside another.
            pos($read) = $at + 1;
            # Inside a literal the text differs from the blanked code: a text naming a form.
            next if substr($code, $at, 1) ne substr($read, $at, 1);
            next if $test && !$test->(substr($read, $at, $end - $at), \%constants, $code,
                                      substr($text, $at, $end - $at));
            my $line = 1 + (substr($read, 0, $at) =~ tr/\n//);
            next if $reported{"$line $instead"}++;
            print "$file:$line: an older form of a shared idiom; write $instead\n";
            $found = 1;
        }
    }
}
exit $found;
PERL
