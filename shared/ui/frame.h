// The frame every program stands on: start-up, Exit, the two Help commands and
// the first steps of a window constructor.
#pragma once

#include "platform/forms.h"

#include <initializer_list>
#include <utility>

namespace ui {

// Makes the shared pictures (the logo) available to form descriptions.
void registerSharedResources();

// Creates the windows in the order given, each into its global, and runs the
// message loop until the main window closes; returns 0. The first window is
// the main window: the loop shows it, it has the program's one task-bar
// button, and closing it ends the program whether the others are open or not.
// Every later window is created hidden (its constructor runs now), belongs to
// the main window and only hides when it is closed; a handler shows it.
//     startApplication(Form2);          // one window
//     startApplication(Form2, Form1);   // main window, then a second one
// An exception that escapes (from a constructor or the loop) is shown by the
// standard report, one of another kind with the platform's Japanese text
// for it (vcl::foreignException); a failure while the windows are created ends the program without
// running the loop.

template <class... Forms>
int startApplication(Forms*&... forms)
{
    try {
        try {
            registerSharedResources();
            vcl::Application->Initialize();
            vcl::Application->MainFormOnTaskBar = true;
            (vcl::Application->CreateForm(forms), ...);
            vcl::Application->Run();
        } catch (const vcl::Exception&) {
            throw;
        } catch (...) {
            throw vcl::foreignException(std::current_exception());
        }
    } catch (const vcl::Exception& e) {
        vcl::Application->ShowException(e);
    }
    return 0;
}

// Handler of "終了" (and "閉じる" on second windows).
void closeForm(vcl::TForm* form);

// The line that names the teaching text, first line of the Help texts.
QString bookLine();

// "第3章3.5.2項を参照して下さい。" for "3.5.2"; "第1章1.8節を参照して下さい。" for "1.8".
QString sectionReference(const QString& number);
// "第2章コラム1を参照して下さい。"
QString columnReference(int chapter, int column);
// "付録Aを参照して下さい。"
QString appendixReference();

// The How-to text: the book line, a line break and the reference sentence.
QString howToUseText(const QString& reference);
void showHowToUse(const QString& reference);

enum class AboutStyle {
    Standard,
    OneBlank,             // one blank between the version and the notice
    NoVersion,            // the name directly followed by the notice
    DisclaimerOnOneLine,  // "免責事項" without the colon, book line and appendix on one line
};
QString aboutText(const QString& programName, AboutStyle style = AboutStyle::Standard);
void showAbout(const QString& programName, AboutStyle style = AboutStyle::Standard);

// Stores the width and height of PaintBox1, PaintBox2, ... of the window, in
// that order, as reals; a window whose boxes are numbered from another first
// number (PaintBox3, PaintBox4, ...) gives it.
void cachePaintBoxSizes(const vcl::TForm& form, std::initializer_list<std::pair<double*, double*>> sizes,
                        int first = 1);

using vcl::releaseTabKey;

}  // namespace ui
