#!/usr/bin/env bash
# Fails when product code writes an older form of an idiom that has one shared form, so that a
# window copied from the nearest one copies the shared form. Tests and benchmarks are not read.
# Usage: scripts/check-idioms.sh
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(app common db inventory maintenance platform printing printkit purchasing queries returns seeder)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
else
  mapfile -t files < <(find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

perl - "${files[@]}" <<'PERL'
use strict;
use warnings;
use utf8;
binmode(STDOUT, ':encoding(UTF-8)');

# A call's parenthesised arguments, nested calls and string literals included.
my $args = qr/(?<args>\((?:[^()"]++|"(?:[^"\\]|\\.)*+"|(?&args))*+\))/;

# Each rule: the files of the shared form itself (not read for it), what to write instead, the
# pattern over the whole file (a form spread over lines is found too) and, where a pattern alone
# cannot tell, a test of what it matched.
my @rules = (
    [qr{^platform/namedcontrols\.cpp$}, 'namedButton(parent, name, caption)',
     qr/\bnamed\(\s*new\s+QPushButton\b/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedButton(parent, name, caption, EnterPresses::Focused or ::Never)',
     qr/->setAutoDefault\(/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedLabel(parent, name, caption), or new Label(caption, parent) for one without name',
     qr/\breturn\s+(?:named\(\s*)?new\s+Label\(|\bnamed\(\s*new\s+Label\(/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedBox(parent, name)',
     qr/\bnamed\(\s*new\s+TextBox\(/],
    [qr{^platform/namedcontrols\.cpp$}, 'namedMenu(bar or menu, name, caption) or namedItem(bar or menu, name, caption)',
     qr/\bnamed\(\s*[\w>.-]+->add(?:Menu|Action)\(/],
    [qr{^platform/msgbox\.cpp$}, 'criticalNotice(text)',
     qr/\bMsgBox\((?:[^;"]|"(?:[^"\\]|\\.)*+")*?,\s*(?:jxc::)?vbCritical\s*,\s*(?:QStringLiteral\(\s*"提示"\s*\)|u"提示"_s)\s*\)/],
    [qr{^platform/numbertext\.cpp$}, 'moneyText(value)',
     qr/\bFormat\s*$args/, sub { $+{args} =~ /,\s*u"####0\.00"\s*\)\z/ }],
    [qr{^platform/controls\.cpp$}, 'setCaptionFont(control, points), CaptionWeight::AsIs to keep the weight',
     qr/\bQFont\s+(?<f>\w+)\s*=\s*(?<c>[\w>.-]+?)->font\(\);\s*(?:\k<f>\.setBold\(true\);\s*)?\k<f>\.setPointSize\([^;]*\);\s*(?:\k<f>\.setBold\(true\);\s*)?\k<c>->setFont\(\k<f>\);/],
    [qr{^common/documentlineentry\.cpp$}, 'pickLevelOne(entry, codeBox, sameCode)',
     qr/=\s*levelOneCode\([^;]*\)\)\s*\{\s*(?:\/\/[^\n]*\n\s*)*if\s*\(\s*[\w>.-]+->text\(\)\s*==\s*\*code\s*\)/],
    [qr{^platform/numbertext\.(?:h|cpp)$}, 'another name: plainNumber is the number text writer of numbertext',
     qr/^[\w:<>]+[ \t]+plainNumber\(/m],
);

my $found = 0;
for my $file (@ARGV) {
    open(my $in, '<:encoding(UTF-8)', $file) or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close($in);
    for my $rule (@rules) {
        my ($home, $instead, $pattern, $test) = @$rule;
        next if $file =~ $home;
        while ($text =~ /$pattern/g) {
            my $at = $-[0];
            # The next search starts inside this match: a form can stand inside another.
            pos($text) = $at + 1;
            next if $test && !$test->();
            my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
            print "$file:$line: an older form of a shared idiom; write $instead\n";
            $found = 1;
        }
    }
}
exit $found;
PERL
