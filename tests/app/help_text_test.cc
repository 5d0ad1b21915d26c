// The help panel's text, rendered from the command table's rows and the
// panel's layout, is the system's own: it stays exactly as it reads here.
#include <gtest/gtest.h>

#include <string>

#include "app/help_text.h"

namespace {

// The expected panel is spelled out in full because the real one is put together from the command
// table and the layout: changing a command's name or key there can alter a row here, and the two
// must be changed together.
TEST(help_text, renders_the_panel_word_for_word) {
    // The array takes its size from help_line_count, so it needs exactly that many rows: a surplus
    // row does not compile, and a missing one would leave a null pointer at the end. Blanks count,
    // including those that pad the end of a row, and an empty row is one space, not an empty
    // string. A doubled backslash is one character on the panel, so that row looks a column wider
    // here than it is.
    const char* const golden[help_line_count] = {
        "F1=Again           F2=Block  F3=Column   F4=Jump         F5=Find     F6=Replace",
        "F7=Paste           F8=Edit   F9=DelLine  F10=DeleteEol   F11=Update  F12=Quit  ",
        " ",
        "ALT-CurUp=Scroll-Up     :   also ESC--   ALT-CurDn=ScrollDown     : also ESC-+",
        "ALT-CurLeft=Scroll-Left :   also ESC-(   ALT-CurRight=ScrollRight : also ESC-)",
        " ",
        "ALT-KP/=PickLine   ALT-KP+=NextFile      ALT-KP*=Info    ALT-KP-=SelectFile",
        "Keypad5=ExtMotion  Backspace=Rubout      ESC-#=Rubout",
        "CTL-c=CopyLine     CTL-x=CutLine         CTL-v=PasteLine CTL-z=Undo",
        " ",
        "Insert=Ins/Ovr     ESC-Insert=unused     Delete=DelChar  ESC-Delete=DeleteWord",
        "Home=StartOfLine   ESC-Home=unused       End=EndOfLine   ESC-End=unused",
        "PageUp=PageUp      ESC-PageUp=TopOfFile  PageDn=PageDn   ESC-PageDn=EndOfFile",
        "CurLeft=left       ESC-CurLeft=WordLeft  CurRight=right  ESC-CurRight=WordRight",
        "CurUp=up           ESC-CurUp=ParaUp      CurDown=down    ESC-CurDown=ParaDown",
        " ",
        "ESC-a=Again        ESC-b=Block           ESC-c=Column    ESC-d=DelLeft",
        "ESC-e=Edit         ESC-f=Find            ESC-g=GoToFile  ESC-h=Help",
        "ESC-i=Info         ESC-j=Jump            ESC-k=DelRight  ESC-l=DelLine",
        "ESC-m=Macro        ESC-n=NextFile        ESC-o=Option    ESC-p=Paste",
        "ESC-q=Quit         ESC-r=Replace         ESC-s=Status    ESC-t=Tags",
        "ESC-u=Undo         ESC-v=ViewScreen      ESC-w=WrapPara  ESC-x=eXecuteMacro",
        "ESC-y=unused       ESC-z=SelectLine      ESC-o V=View the file as UTF-8 or 437",
        " ",
        "ESC-]=WordRight    ESC-[=WordLeft        ESC-{=ParaUp    ESC-}=ParaDown",
        "ESC-\\=TopOfFile    ESC-~=EndOfFile       ESC->=EndofLine ESC-<=StartOfLine",
        " ",
        "ESC-I=Insert       ESC-O=Overwrite       ESC-D=DelChar   ESC-W=DeleteWord",
        "ESC-B=PageUp       ESC-F=PageDown        ESC-A=AboutTrel   ESC-;=ExtMotion",
        "ESC-H=Home         ESC-M=Middle          ESC-L=Last      ESC-U=Update",
        " ",
        "Manual: README.md in the Trel sources       Latest release: the Trel repository",
    };
    const char* const* lines = help_text_lines();
    // Wrapping the rendered line in std::string compares the characters, not the two pointers. The
    // index printed on a failure counts rows from 0.
    for (int i = 0; i < help_line_count; ++i) EXPECT_EQ(std::string(lines[i]), golden[i]) << i;
}

}  // namespace
