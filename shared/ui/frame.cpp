/*
 * Builds the sentences of the Help commands and shows them, records paint box sizes for window
 * constructors, and registers the shared pictures. The text functions only return strings, which
 * showHowToUse and showAbout pass to the message box; both texts take their book line from
 * bookLine.
 */
#include "ui/frame.h"

namespace ui {

namespace {
const QString kMakerNotice = QStringLiteral("(C) 2026 DSP学習教材開発チーム");
}

void closeForm(vcl::TForm* form) { form->Close(); }

QString bookLine()
{
    return QStringLiteral("本ソフトウェアは、ディジタル信号処理とディジタルフィルタの学習用テキストの付属教材です。");
}

QString sectionReference(const QString& number)
{
    // The chapter is what stands before the first dot, so "3.5.2" gives "3"; its two dots select
    // 項, while the single dot of "1.8" selects 節.
    const QString chapter = number.section(QLatin1Char('.'), 0, 0);
    const bool threeLevels = number.count(QLatin1Char('.')) >= 2;
    // Giving arg the three strings together fills the places in one pass, so a percent sign inside
    // number would not be taken for a place.
    return QStringLiteral("第%1章%2%3").arg(chapter, number,
                                           threeLevels ? QStringLiteral("項を参照して下さい。")
                                                       : QStringLiteral("節を参照して下さい。"));
}

QString columnReference(int chapter, int column)
{
    return QStringLiteral("第%1章コラム%2を参照して下さい。").arg(chapter).arg(column);
}

QString appendixReference() { return QStringLiteral("付録Aを参照して下さい。"); }

QString howToUseText(const QString& reference) { return bookLine() + QLatin1Char('\n') + reference; }

void showHowToUse(const QString& reference) { vcl::ShowMessage(howToUseText(reference)); }

QString aboutText(const QString& programName, AboutStyle style)
{
    QString text = programName;
    switch (style) {
    case AboutStyle::OneBlank: text += QStringLiteral(" Ver 1.0 "); break;
    case AboutStyle::NoVersion: text += QStringLiteral("  "); break;
    // DisclaimerOnOneLine lands here too: its first line is that of Standard, and it differs only
    // in the disclaimer below.
    default: text += QStringLiteral(" Ver 1.0  "); break;
    }
    text += kMakerNotice;
    if (style == AboutStyle::DisclaimerOnOneLine)
        text += QStringLiteral("\n\n免責事項\n") + bookLine() + QStringLiteral("付録Bを参照して下さい。");
    else
        text += QStringLiteral("\n\n免責事項：\n") + bookLine() + QStringLiteral("\n付録Bを参照して下さい。");
    return text;
}

void showAbout(const QString& programName, AboutStyle style) { vcl::ShowMessage(aboutText(programName, style)); }

void cachePaintBoxSizes(const vcl::TForm& form, std::initializer_list<std::pair<double*, double*>> sizes, int first)
{
    int k = first;
    for (const auto& [width, height] : sizes) {
        // The numbers run on from first without a gap, and the window must hold a box for each of
        // them, as the pointer found is used at once.
        const QByteArray name = "PaintBox" + QByteArray::number(k++);
        const vcl::TPaintBox* box = form.find<vcl::TPaintBox>(name.constData());
        *width = static_cast<double>(box->Width());
        *height = static_cast<double>(box->Height());
    }
}

}  // namespace ui

// The shared pictures (the logo) are resources of this library; a program
// registers them before its first window is created.
static void initSharedResources() { Q_INIT_RESOURCE(shared); }

// Q_INIT_RESOURCE must not be expanded inside a namespace, so this function goes through the
// static helper at global scope.
void ui::registerSharedResources() { initSharedResources(); }
