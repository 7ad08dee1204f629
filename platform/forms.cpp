#include "platform/forms.h"

#include "platform/random.h"
#include "platform/testing.h"
#include "platform/waveaudio.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QUiLoader>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <thread>

namespace vcl {

namespace {

testing::MessageHook messageHook;
testing::SleepHook sleepHook;
int tabKeyUps = 0;
constexpr double kDefaultPollMargin = 2.0;
double pollMargin = kDefaultPollMargin;

// Creates our own control classes for the class names in form descriptions.
class FormLoader : public QUiLoader {
public:
    // Called inside the loader: a fault is kept (see FormLoadFaults), not thrown.
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        try {
            return create(className, parent, name);
        } catch (...) {
            FormLoadFaults::report(std::current_exception());
            return nullptr;
        }
    }

    QAction* createAction(QObject* parent, const QString& name) override
    {
        try {
            auto* a = new TMenuItem(parent);
            a->setObjectName(name);
            return a;
        } catch (...) {
            FormLoadFaults::report(std::current_exception());
            return nullptr;
        }
    }

private:
    QWidget* create(const QString& className, QWidget* parent, const QString& name)
    {
        QWidget* w = nullptr;
        if (className == "TLabel") w = new TLabel(parent);
        else if (className == "TPanel") w = new TPanel(parent);
        else if (className == "TButton") w = new TButton(parent);
        else if (className == "TScrollBar") w = new TScrollBar(parent);
        else if (className == "TEdit") w = new TEdit(parent);
        else if (className == "TListBox") w = new TListBox(parent);
        else if (className == "TRadioGroup") w = new TRadioGroup(parent);
        else if (className == "TComboBox") w = new TComboBox(parent);
        else if (className == "TPaintBox") w = new TPaintBox(parent);
        else if (className == "TImage") w = new TImage(parent);
        else if (className == "TOpenDialog") w = new TOpenDialog(parent);
        else if (className == "TSaveDialog") w = new TSaveDialog(parent);
        if (!w)
            return QUiLoader::createWidget(className, parent, name);
        w->setObjectName(name);
        return w;
    }
};

// Applies what the form description says beyond Qt's own properties: fonts in
// pixels, colours by name.
void applyExtras(QWidget* w)
{
    const QVariant px = w->property("fontPx");
    const QVariant bold = w->property("fontBold");
    if (px.isValid() || bold.isValid())
        setControlFont(w, px.isValid() ? px.toInt() : w->font().pixelSize(), bold.toBool());
    const QVariant color = w->property("color");
    if (color.isValid()) {
        QPalette pal = w->palette();
        const QColor c = toQColor(colorFromName(color.toString()));
        pal.setColor(QPalette::Window, c);
        pal.setColor(QPalette::Base, c);
        pal.setColor(QPalette::Button, c);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    const QVariant fontColor = w->property("fontColor");
    if (fontColor.isValid()) {
        QPalette pal = w->palette();
        const QColor c = toQColor(colorFromName(fontColor.toString()));
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::Text, c);
        pal.setColor(QPalette::ButtonText, c);
        w->setPalette(pal);
    }
}

// A modal box must not leave a scroll bar believing its mouse button is still
// down (its release goes to the box), nor let an arrow keep repeating under it.
void releaseScrollBars()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QScrollBar* bar : top->findChildren<QScrollBar*>()) {
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(0, 0), QPointF(0, 0),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &release);
            bar->setSliderDown(false);
        }
    }
}

// A message box keeps within a width a reader can take in, as the classic
// one does: each line of the text is broken at the last word boundary that
// fits, and a run with no break in it (a long number, a path) anywhere, so
// that nothing runs past the box's edge and the end of the text shows.
QString wrapForBox(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    for (QString& line : lines) {
        while (line.size() > 1 && line.back().isSpace())
            line.chop(1);
    }
    return lines.join(QLatin1Char('\n'));
}

// The widest line of text a message box shows: the toolkit's own box grows
// to about half the screen before it wraps at word boundaries.
int boxTextWidth(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    return std::max(200, std::min(screenWidth / 2, 500) - 80);
}

QString boxTitle()
{
    if (!Application->Title.isEmpty())
        return Application->Title;
    if (TForm* f = Application->MainForm())
        return f->windowTitle();
    return QString();
}

}  // namespace

// ---- TForm -------------------------------------------------------------

// Shows what was drawn on paint boxes outside a repaint, above every sibling:
// a control brought to the front (or added later) does not cover it.
class TForm::LiveOverlay : public QWidget {
public:
    explicit LiveOverlay(QWidget* client) : QWidget(client)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(client->rect());
        client->installEventFilter(this);
        for (QWidget* sibling : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            watch(sibling);
        raise();
    }

    QImage& layer()
    {
        if (layer_.size() != size()) {
            QImage fresh(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            fresh.fill(Qt::transparent);
            if (!layer_.isNull()) {
                QPainter p(&fresh);
                p.drawImage(0, 0, layer_);
            }
            layer_ = fresh;
        }
        return layer_;
    }

    void clear(const QRegion& region)
    {
        if (layer_.isNull())
            return;
        if (region.isEmpty()) {
            layer_.fill(Qt::transparent);
        } else {
            QPainter p(&layer_);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            for (const QRect& r : region)
                p.fillRect(r, Qt::transparent);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!layer_.isNull()) {
            QPainter p(this);
            p.drawImage(0, 0, layer_);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget()) {
            if (event->type() == QEvent::Resize) {
                setGeometry(parentWidget()->rect());
            } else if (event->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType()) {
                    watch(child);
                    raise();
                }
            }
        } else if (event->type() == QEvent::ZOrderChange) {
            raise();  // a sibling went to the front (or back)
        }
        return false;
    }

private:
    void watch(QObject* sibling)
    {
        if (sibling != this)
            sibling->installEventFilter(this);
    }

    QImage layer_;
};

QWidget* TForm::liveOverlay() const { return overlay_; }
QImage& TForm::liveLayer() { return overlay_->layer(); }

void TForm::clearLiveDrawing(const QRegion& region)
{
    overlay_->clear(region);
    QWidget* client = centralWidget();
    for (TPaintBox* box : findChildren<TPaintBox*>()) {
        const QRect area(box->mapTo(client, QPoint(0, 0)), box->size());
        if (region.isEmpty() || (QRegion(area) - region).isEmpty())
            box->forgetLiveDrawing();
    }
}

TForm::TForm(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw EComponentError(QStringLiteral("画面定義 %1 が見つかりません").arg(resource));
    FormLoader loader;
    QWidget* loaded = nullptr;
    {
        FormLoadFaults faults;
        loaded = loader.load(&file, nullptr);
        if (faults.any()) {
            delete loaded;  // with every control created so far
            faults.rethrow();
        }
    }
    auto* holder = qobject_cast<QMainWindow*>(loaded);
    if (!holder) {
        delete loaded;
        qWarning("form loader: %s", qUtf8Printable(loader.errorString()));
        throw EComponentError(QStringLiteral("画面定義 %1 からウィンドウを作れません").arg(resource));
    }
    setObjectName(holder->objectName());
    setWindowTitle(holder->windowTitle());
    const int clientWidth = holder->property("clientWidth").toInt();
    const int clientHeight = holder->property("clientHeight").toInt();
    const bool sizable = holder->property("sizable").toBool();
    // Where the form puts the window's frame on the screen; a form without a
    // place leaves it to the desktop.
    const QVariant left = holder->property("left");
    const QVariant top = holder->property("top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
    if (holder->property("stayOnTop").toBool())
        setWindowFlag(Qt::WindowStaysOnTopHint);

    for (QAction* a : holder->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        a->setParent(this);
    if (QWidget* menu = holder->menuWidget())
        setMenuWidget(menu);
    QWidget* client = holder->takeCentralWidget();
    if (!client)
        client = new QWidget;
    setCentralWidget(client);
    delete holder;

    QFont font(suiteFontFamily());
    font.setPixelSize(11);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(clBtnFace));
    pal.setColor(QPalette::Button, toQColor(clBtnFace));
    setPalette(pal);
    client->setAutoFillBackground(true);
    for (QWidget* w : findChildren<QWidget*>())
        applyExtras(w);
    // Labels that size themselves fit their caption from the start.
    for (TLabel* label : findChildren<TLabel*>()) {
        if (label->autoSize())
            label->resize(label->sizeHint());
    }

    if (clientWidth > 0 && clientHeight > 0) {
        if (sizable) {
            client->setMinimumSize(clientWidth, clientHeight);
            resize(clientWidth, clientHeight + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
        } else {
            client->setFixedSize(clientWidth, clientHeight);
            layout()->setSizeConstraint(QLayout::SetFixedSize);
        }
    }
    overlay_ = new LiveOverlay(client);
}

TForm::~TForm() = default;

QObject* TForm::findControl(const char* name) const
{
    const QString n = QString::fromLatin1(name);
    if (n == objectName())
        return const_cast<TForm*>(this);
    return findChild<QObject*>(n);
}

void TForm::wrongClass(const char* name, QObject* found, const char* wanted) const
{
    if (!found)
        throw EComponentError(QStringLiteral("%1: %2 という名前のコントロールがありません（%3 が必要です）")
                                  .arg(objectName(), QString::fromLatin1(name), QString::fromLatin1(wanted)));
    throw EComponentError(QStringLiteral("%1: コントロール %2 は %3 で、%4 ではありません")
                              .arg(objectName(), QString::fromLatin1(name),
                                   QString::fromLatin1(found->metaObject()->className()), QString::fromLatin1(wanted)));
}

void TForm::paintCycle()
{
    const QList<TPaintBox*> boxes = findChildren<TPaintBox*>();
    for (TPaintBox* box : boxes)
        box->clearPaintDrawing();
    painting_ = true;
    runHandler(OnPaint, this);
    painting_ = false;
    // Each box is marked for the repaint that follows, whatever it held
    // before: a repaint of the window alone does not reach them, since the
    // client area covers the window and the toolkit skips what an opaque
    // child covers.
    for (TPaintBox* box : boxes)
        box->update();
}

void TForm::invalidate(const QRect& clientRect)
{
    if (painting_ || clientRect.isEmpty())
        return;
    if (invalid_.isEmpty())
        QMetaObject::invokeMethod(this, &TForm::repaintInvalidated, Qt::QueuedConnection);
    invalid_ += clientRect;
}

void TForm::repaintInvalidated()
{
    const QRegion region = invalid_;
    invalid_ = QRegion();
    if (!isVisible() || region.isEmpty())
        return;
    clearLiveDrawing(region);
    paintCycle();
    update();
}

void TForm::Refresh()
{
    if (!isVisible())
        return;
    invalid_ = QRegion();
    clearLiveDrawing();
    paintCycle();
    repaint();
}

void TForm::Close() { close(); }
void TForm::Show() { show(); raise(); }
void TForm::Hide() { hide(); }
int TForm::ClientWidth() const { return centralWidget()->width(); }
int TForm::ClientHeight() const { return centralWidget()->height(); }

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (Application->MainForm() == this)
        QCoreApplication::quit();
}

void TForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    paintCycle();
}

// ---- TApplication --------------------------------------------------------

namespace {
TApplication theApplication;
int qtArgc = 1;
char qtProgramName[] = "dsp";
char* qtArgv[] = {qtProgramName, nullptr};
}  // namespace

TApplication* const Application = &theApplication;

void TApplication::Initialize()
{
    if (!QApplication::instance())
        new QApplication(qtArgc, qtArgv);
    // Qt adopts the user's locale for the C library; numbers in files and
    // texts must keep their decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    // The toolkit's own dialogs (file dialogs, the message boxes' buttons)
    // speak the programs' language, whatever the desktop's.
    static QPointer<QTranslator> toolkitJapanese;  // goes with the application
    if (!toolkitJapanese) {
        toolkitJapanese = new QTranslator(QCoreApplication::instance());
        if (toolkitJapanese->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(toolkitJapanese);
    }
    QFont font(suiteFontFamily());
    font.setPixelSize(11);
    QApplication::setFont(font);
}

void TApplication::adopt(TForm* form)
{
    forms_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    // The other windows belong to the main window: with the main window on
    // the task bar they get no button of their own and stay above it.
    if (MainFormOnTaskBar) {
        mainForm_->winId();
        for (TForm* form : forms_) {
            if (form != mainForm_) {
                form->winId();
                form->windowHandle()->setTransientParent(mainForm_->windowHandle());
            }
        }
    }
    mainForm_->show();
    QApplication::exec();
}

// A modal box with one OK button. When it goes, the windows repaint the area it
// covered, as they do on the classic platform (their paint handlers run). A box
// answered by a test is taken to have stood in the middle of the main window.
static void showBox(QMessageBox::Icon icon, testing::LoggedMessage::Kind kind, const String& text)
{
    QRect covered;
    if (messageHook) {
        messageHook(kind, text);
        if (TForm* main = Application->MainForm(); main && main->isVisible()) {
            const QRect client(main->clientArea()->mapToGlobal(QPoint(0, 0)), main->clientArea()->size());
            covered = QRect(0, 0, 320, 140);
            covered.moveCenter(client.center());
        }
    } else {
        releaseScrollBars();
        QMessageBox box(icon, boxTitle(), QString(), QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setText(wrapForBox(text, box.font(), boxTextWidth(box.parentWidget())));
        box.exec();
        covered = box.frameGeometry();
    }
    if (covered.isEmpty())
        return;
    for (TForm* form : Application->Forms()) {
        if (form->isVisible()) {
            QWidget* client = form->clientArea();
            form->invalidate(QRect(client->mapFromGlobal(covered.topLeft()), covered.size()).intersected(client->rect()));
        }
    }
}

void TApplication::ShowException(const Exception& e)
{
    // The report ends as a sentence: a point after Latin text that has none,
    // a Japanese full stop after Japanese text.
    String text = e.Message();
    if (!text.isEmpty()) {
        const QChar last = text.back();
        if (last.unicode() < 0x80) {
            if (last > QChar('.'))
                text += QLatin1Char('.');
        } else if (last != QChar(u'。') && last != QChar(u'！') && last != QChar(u'？')) {
            text += QChar(u'。');
        }
    }
    showBox(QMessageBox::Critical, testing::LoggedMessage::Report, text);
}

void TApplication::DestroyForms()
{
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete *it;
    forms_.clear();
    mainForm_ = nullptr;
}

// ---- Messages, sleeping, keys, polling -------------------------------------

namespace {
std::vector<FormRecord>& formRegistry()
{
    static std::vector<FormRecord> forms;
    return forms;
}
}  // namespace

bool registerForm(const FormRecord& form)
{
    formRegistry().push_back(form);
    return true;
}

const std::vector<FormRecord>& registeredForms() { return formRegistry(); }

void ShowMessage(const String& text)
{
    showBox(QMessageBox::NoIcon, testing::LoggedMessage::Message, text);
}

void Sleep(unsigned ms)
{
    flushDrawing();
    if (sleepHook)
        sleepHook(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void releaseTabKey()
{
    ++tabKeyUps;
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<TForm*>(focus->window()))
        QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
}

bool waitForDone(const WAVEHDR& block, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds + pollMargin));
    constexpr auto kFlushEvery = std::chrono::milliseconds(30);
    auto lastFlush = start;
    // The device side sets the flag from its own thread and wakes this one;
    // in between, this thread sleeps but for showing what was drawn.
    while (!detail::awaitDone(block, std::min(deadline, lastFlush + kFlushEvery))) {
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        if (now - lastFlush >= kFlushEvery) {
            flushDrawing();
            lastFlush = now;
        }
    }
    return block.deviceError == 0;
}

namespace {
// What a device error code means, in the programs' language: the sound
// library's own text follows the desktop's language, which need not be
// Japanese. A code not listed is given as its number; its own text goes to
// the diagnostic output.
QString deviceErrorMeaning(int error)
{
    switch (-error) {
    case EIO: return QStringLiteral("入出力エラーが発生しました");
    case EPIPE: return QStringLiteral("音声データの受け渡しが間に合いませんでした");
    case ESTRPIPE: return QStringLiteral("デバイスが一時停止されました");
    case ENODEV:
    case ENXIO:
    case ENOENT: return QStringLiteral("デバイスが見つかりません");
    case EBADFD: return QStringLiteral("デバイスの状態が正しくありません");
    case EBUSY: return QStringLiteral("デバイスが使用中です");
    case EAGAIN: return QStringLiteral("デバイスの準備ができていません");
    case ENOMEM: return QStringLiteral("メモリが不足しています");
    case EINVAL: return QStringLiteral("デバイスが設定を受け付けません");
    case EACCES:
    case EPERM: return QStringLiteral("デバイスを使う権限がありません");
    default: break;
    }
    qWarning("sound device error %d: %s", error, deviceErrorText(error).c_str());
    return QStringLiteral("エラー番号 %1").arg(error);
}
}  // namespace

String blockFailure(const WAVEHDR& block, const String& stalled)
{
    if (!(block.dwFlags.load(std::memory_order_acquire) & WHDR_DONE) || block.deviceError == 0)
        return stalled;
    return QStringLiteral("サウンドデバイスのエラー: %1").arg(deviceErrorMeaning(block.deviceError));
}

// ---- Test seams ------------------------------------------------------------

namespace testing {

void setMessageHook(MessageHook hook) { messageHook = std::move(hook); }
void setSleepHook(SleepHook hook) { sleepHook = std::move(hook); }
int tabKeyUpCount() { return tabKeyUps; }
void setPollMargin(double seconds) { pollMargin = seconds; }

Harness::Harness(std::function<void(const QString&)> onUnexpected)
    : sound_(&useMemorySoundDevice()), tabBase_(tabKeyUpCount())
{
    setMessageHook([this](LoggedMessage::Kind kind, const QString& text) { log_.push_back({kind, text}); });
    setDialogHook([this, onUnexpected](bool save, QString& name) {
        if (fileNames_.empty()) {
            if (onUnexpected)
                onUnexpected(save ? QStringLiteral("unexpected save dialog") : QStringLiteral("unexpected open dialog"));
            name.clear();
            return false;
        }
        name = fileNames_.front();
        fileNames_.pop_front();
        return !name.isEmpty();
    });
    setSleepHook([this](unsigned ms) { slept_ += ms; });
}

Harness::~Harness()
{
    setMessageHook({});
    setDialogHook({});
    setSleepHook({});
    vcl::testing::setClock({});
    vcl::testing::setPollMargin(kDefaultPollMargin);
    useRealSoundDevice();
}

QStringList Harness::takeMessages()
{
    QStringList out;
    for (; taken_ < log_.size(); ++taken_)
        out << log_[taken_].text;
    return out;
}

int Harness::tabKeyUps() const { return tabKeyUpCount() - tabBase_; }

void Harness::setClock(std::time_t seconds)
{
    vcl::testing::setClock([seconds] { return seconds; });
}

void Harness::setPollMargin(double seconds) { vcl::testing::setPollMargin(seconds); }

}  // namespace testing
}  // namespace vcl
