// The controls that forms are built from. Each is a Qt widget created by the
// form loader from the class name in the form description, with the names
// and behaviour the programs use: captions, positions, items, and handlers
// (OnClick, OnChange) that run with the standard exception report around them.
#pragma once

#include "platform/canvas.h"
#include "platform/types.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace vcl {

class TForm;
using TNotifyEvent = std::function<void(TObject* sender)>;

// Runs a handler: an exception that escapes it ends the handler and is shown
// by the standard report; nothing crosses into Qt's event loop.
void runHandler(const TNotifyEvent& handler, TObject* sender);

// Colour from a form description: "clRed", "clBtnFace", ... or "#rrggbb".
TColor colorFromName(const QString& name);
QColor toQColor(TColor c);

// Font of a control: pixel height and weight as the form description gives.
void setControlFont(QWidget* w, int pixelSize, bool bold);

// Faults found while a form loads. The form loader creates the controls and
// sets their properties inside Qt's own frames, which no exception may cross:
// while a FormLoadFaults lives, the first fault is kept instead, and the
// window raises it once loading has returned.
class FormLoadFaults {
public:
    FormLoadFaults();
    ~FormLoadFaults();
    FormLoadFaults(const FormLoadFaults&) = delete;
    FormLoadFaults& operator=(const FormLoadFaults&) = delete;
    bool any() const { return bool(first_); }
    // Raises the first fault kept, if any.
    void rethrow() const;
    // Raises the fault now, or keeps it while a form loads.
    static void report(std::exception_ptr fault);

private:
    std::exception_ptr first_;
    FormLoadFaults* outer_;
};

// A text list: the items of list boxes, radio groups and combo boxes.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual String Strings(int index) const = 0;
    virtual void Add(const String& s) = 0;
    virtual void Clear() = 0;
    String operator[](int index) const { return Strings(index); }
};

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
public:
    explicit TLabel(QWidget* parent = nullptr);
    String Caption() const { return text(); }
    void setCaption(const String& caption);
    void setFontColor(TColor color);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

private:
    bool autoSize_ = true;
};

class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    explicit TPanel(QWidget* parent = nullptr);
    String Caption() const { return caption_; }
    void setCaption(const String& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    String caption_;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);
    String Caption() const { return text(); }
    void setCaption(const String& caption) { setText(caption); }
    bool Enabled() const { return isEnabled(); }
    // What a user's click does: runs OnClick when the button is enabled.
    void Click() { click(); }
    TNotifyEvent OnClick;
};

// A classic scroll bar: PageSize is only the size of the thumb, a click in
// the trough beside the thumb moves by LargeChange (1 unless set), and the
// bar takes the keyboard focus (Tab, a click) and answers the arrow keys,
// PageUp/PageDown (LargeChange) and Home/End.
class TScrollBar : public QScrollBar {
    Q_OBJECT
    Q_PROPERTY(int pageSize READ PageSize WRITE setPageSize)
    Q_PROPERTY(int largeChange READ LargeChange WRITE setLargeChange)
public:
    explicit TScrollBar(QWidget* parent = nullptr);
    int Position() const { return value(); }
    // Runs OnChange when the position changes; a position outside Min..Max
    // is held at the nearer end.
    void setPosition(int position);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int PageSize() const { return pageSize_; }
    void setPageSize(int size);
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int step) { setPageStep(step); }
    TNotifyEvent OnChange;

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int pageSize_ = 0;
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    String Text() const { return text(); }
    void setText(const String& text) { QLineEdit::setText(text); }
    TNotifyEvent OnChange;
};

class TListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(bool multiSelect READ MultiSelect WRITE setMultiSelect)
public:
    explicit TListBox(QWidget* parent = nullptr);
    TStrings* const Items;
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }
    // Font size in points, as the programs set it at run time.
    void setFontSize(int points);
    // Rows are as high as the classic control makes them for its font: the
    // font's pixel height plus 3 (a 13-pixel font gives 16-pixel rows),
    // unless the form gives the height (ItemHeight).
    int rowHeight() const;
    // The row height the form gives holds for the form's font; a font set
    // at run time (setFontSize) brings rows measured from it again, as the
    // classic control measures its rows whenever its font changes.
    int ItemHeight() const { return rowHeight(); }
    void setItemHeight(int pixels);
    // Several rows selectable, extended with Shift and Ctrl as in the classic
    // control; otherwise one row at a time.
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void setMultiSelect(bool multi);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitRows();
    std::unique_ptr<TStrings> items_;
    int itemHeight_ = 0;  // 0: measured from the font
};

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ itemList WRITE setItemList)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE setItemIndex)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    ~TRadioGroup() override;
    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    String Caption() const { return title(); }
    int ItemCount() const { return int(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.at(std::size_t(index)); }
    TNotifyEvent OnClick;

    QStringList itemList() const { return items_; }
    void setItemList(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutButtons();

    QStringList items_;
    int columns_ = 1;
    int itemIndex_ = -1;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
};

class TComboBox : public QComboBox {
    Q_OBJECT
    // The entries and the chosen one, as the form gives them (a drop-down
    // list: the user picks an entry and cannot type one).
    Q_PROPERTY(QStringList items READ itemList WRITE setItemList)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE setItemIndex)
public:
    explicit TComboBox(QWidget* parent = nullptr);
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    QStringList itemList() const;
    void setItemList(const QStringList& items);
    String Text() const { return currentText(); }
    TNotifyEvent OnChange;
};

// A menu command. Top-level commands stand directly in the menu bar.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* parent = nullptr);
    String Caption() const { return text(); }
    void setCaption(const String& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void setChecked(bool on);
    // What a user's click does: runs OnClick when the item is enabled.
    void Click();
    TNotifyEvent OnClick;
};

// A drawing area. Drawing on its canvas during the window's paint handler lies
// in the paint box's own place among its siblings; drawing at any other time
// shows at once on top of everything in its area (also over an image that
// covers it) and lasts until the window is repainted.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);
    ~TPaintBox() override;
    TCanvas* Canvas = nullptr;
    int Width() const { return width(); }
    int Height() const { return height(); }

    // Whether the box has been drawn on outside a repaint since the window
    // last cleared that drawing.
    bool hasLiveDrawing() const { return liveUsed_; }
    // Used by the window: the drawing of the paint handler, and its reset.
    QImage& paintLayer();
    void clearPaintDrawing();
    void forgetLiveDrawing() { liveUsed_ = false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class BoxCanvas;
    friend class BoxCanvas;
    std::unique_ptr<BoxCanvas> canvas_;
    QImage paintLayer_;
    bool paintUsed_ = false;
    bool liveUsed_ = false;
};

// A picture control. Its canvas draws on a bitmap of the control's size that
// keeps what was drawn; a picture from the form description (the logo) shows
// stretched when Stretch is set.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ pictureSource WRITE setPictureSource)
    Q_PROPERTY(bool stretch READ Stretch WRITE setStretch)
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;
    TCanvas* Canvas = nullptr;
    int Width() const { return width(); }
    int Height() const { return height(); }
    bool Stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; update(); }
    QString pictureSource() const { return source_; }
    void setPictureSource(const QString& resource);
    // The picture as it stands (null when the control has none yet).
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class ImageCanvas;
    friend class ImageCanvas;
    std::unique_ptr<ImageCanvas> canvas_;
    QImage picture_;
    QString source_;
    bool stretch_ = false;
};

// File dialogs: not visible controls of their own, but listed in the form
// description with their filter. Execute shows the dialog; FileName is the
// chosen name, empty after a cancel.
class TFileDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString filter READ filter WRITE setFilter)
public:
    explicit TFileDialog(bool save, QWidget* parent = nullptr);
    String FileName;
    String Filter;
    bool Execute();
    QString filter() const { return Filter; }
    void setFilter(const QString& f) { Filter = f; }
    bool isSaveDialog() const { return save_; }

private:
    bool save_;
};

class TOpenDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TOpenDialog(QWidget* parent = nullptr) : TFileDialog(false, parent) {}
};

class TSaveDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TSaveDialog(QWidget* parent = nullptr) : TFileDialog(true, parent) {}
};

// Marks a widget as drawn on outside a repaint, so that the next flush shows it.
void markDrawn(QWidget* w, const QRect& rect);
// Shows at once everything drawn since the last flush, also while a handler runs.
void flushDrawing();
// The same when the last flush lies some tens of milliseconds back: drawing
// calls this, so that a long handler that never sleeps shows its progress.
// No event of the user's is handled meanwhile.
void flushDrawingIfDue();

}  // namespace vcl
