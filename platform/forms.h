// Windows built from form descriptions, the application object with its
// message loop, message boxes and the standard exception report.
#pragma once

#include "platform/controls.h"
#include "platform/types.h"

#include <QMainWindow>
#include <QRegion>

#include <functional>
#include <new>
#include <vector>

namespace vcl {

struct WAVEHDR;

// A window. Its controls, captions, sizes, fonts, dialog filters and pictures
// come from a form description (a Qt Designer file compiled in as a resource);
// the program's window class looks its controls up by name in its constructor.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    // resource: the form description, e.g. ":/dorvelin/Unit2.ui".
    explicit TForm(const QString& resource);
    ~TForm() override;

    // The control of that name and class; a missing name or another class
    // raises EComponentError naming both.
    template <class T>
    T* find(const char* name) const
    {
        QObject* o = findControl(name);
        T* t = qobject_cast<T*>(o);
        if (!t)
            wrongClass(name, o, T::staticMetaObject.className());
        return t;
    }

    // Repaints the whole window at once: what was drawn on paint boxes is
    // cleared, the paint handler runs and the result shows before Refresh
    // returns. A hidden window does nothing.
    void Refresh();
    // The main window's Close ends the program; another window only hides.
    void Close();
    void Show();
    void Hide();
    String Caption() const { return windowTitle(); }
    void setCaption(const String& caption) { setWindowTitle(caption); }
    int ClientWidth() const;
    int ClientHeight() const;
    QWidget* clientArea() const { return centralWidget(); }

    TNotifyEvent OnPaint;

    // An area of the client (in its coordinates) was drawn on outside a
    // repaint, as drawing on an image does: when the event loop next runs, the
    // area is repainted as the classic platform repaints an invalidated area:
    // what was drawn on paint boxes there is gone, the pictures of the images
    // show again, and the paint handler runs.
    void invalidate(const QRect& clientRect);

    // True while the paint handler runs (drawing then lies under later siblings).
    bool isPainting() const { return painting_; }
    QWidget* liveOverlay() const;
    // What paint boxes drew outside a repaint, for the whole client area: like
    // drawing straight on the window, later drawing covers earlier drawing
    // whichever box it came through. Transparent where nothing was drawn.
    QImage& liveLayer();
    // Clears that drawing within the region (client coordinates; all of it
    // when the region is empty).
    void clearLiveDrawing(const QRegion& region = QRegion());

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QObject* findControl(const char* name) const;
    [[noreturn]] void wrongClass(const char* name, QObject* found, const char* wanted) const;
    void paintCycle();
    void repaintInvalidated();

    class LiveOverlay;
    QRegion invalid_;
    LiveOverlay* overlay_ = nullptr;
    bool painting_ = false;
};

// Where a window's layout puts each of its controls (in its parent's
// coordinates). Labels that size themselves to their caption keep only their
// place (sized is false). Every window built from a layout registers itself
// here when the program starts, so that one check can serve every form.
struct ControlPlace {
    const char* name;
    int x, y, width, height;
    bool sized;
};
struct FormRecord {
    const char* resource;  // e.g. ":/dorvelin/Unit2.ui"
    int clientWidth;
    int clientHeight;
    const ControlPlace* places;
    std::size_t placeCount;
};
bool registerForm(const FormRecord& form);
const std::vector<FormRecord>& registeredForms();

// The application object: initialisation, window creation and the loop.
class TApplication {
public:
    // Creates the Qt application if none exists, keeps the C library's numeric
    // locale "C" and sets the suite's font.
    void Initialize();
    bool MainFormOnTaskBar = false;
    String Title;

    // Creates a window of class T. The reference is set before T's constructor
    // runs, so a constructor may already use its global pointer. The first
    // window created is the main window.
    template <class T>
    void CreateForm(T*& reference)
    {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T();
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        adopt(reference);
    }

    // Shows the main window and runs the message loop until it closes.
    void Run();
    // The standard report of an exception: a message box with its message.
    void ShowException(const Exception& e);

    TForm* MainForm() const { return mainForm_; }
    const std::vector<TForm*>& Forms() const { return forms_; }
    // Destroys every window created (tests call this between programs).
    void DestroyForms();

private:
    void adopt(TForm* form);
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
};

extern TApplication* const Application;

// A modal message box with one OK button.
void ShowMessage(const String& text);

// Waits ms milliseconds; what was drawn shows first.
void Sleep(unsigned ms);

// One synthetic Tab key-up for the focused control of the program's own
// window; nothing system-wide.
void releaseTabKey();

// Waits until the block's done flag is set, keeping drawings shown. Returns
// false when it gives up after the given seconds (and a margin), and at once
// when the device hands the block back because it failed on it.
bool waitForDone(const WAVEHDR& block, double seconds);

// What to tell the user about a block that waitForDone returned false for:
// the device's error when it failed on the block, said in Japanese
// ("サウンドデバイスのエラー: 入出力エラーが発生しました"), otherwise the given text for a device
// that did not finish in time.
String blockFailure(const WAVEHDR& block, const String& stalled);

}  // namespace vcl
