/*
 * Gives Qt widgets the behaviour of classic form controls: Qt signals run the program's handlers
 * through runHandler, which turns exceptions into a message instead of letting them reach the
 * event loop. Drawing on a paint box goes to its own layer while its form repaints, and to the
 * form's live layer at other times; an image control draws into its own bitmap. Areas drawn
 * outside a repaint gather in one shared list, shown by a queued flush or by a later drawing once
 * enough time has passed. Faults found while a form loads go to the innermost active collector, or
 * are thrown at once when there is none.
 */
#include "platform/controls.h"

#include "platform/forms.h"
#include "platform/testing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>

#include <algorithm>
#include <chrono>

namespace vcl {

namespace {
// When set, it answers for the file dialogs and no window opens.
testing::DialogHook dialogHook;

// Widgets drawn on outside a repaint, with the area to show at the next flush.
struct Drawn {
    // Becomes null if the widget is destroyed between its drawing and the flush.
    QPointer<QWidget> widget;
    QRect rect;
};
// Holds at most one entry per living widget. While it is empty, the next mark has to queue a
// flush.
std::vector<Drawn> drawn;
// A handler that draws as it works shows its drawing at this rate, without
// waiting for a Sleep or the end of the handler.
constexpr std::chrono::milliseconds kLiveFlushEvery(40);
std::chrono::milliseconds liveFlushEvery = kLiveFlushEvery;
std::chrono::steady_clock::time_point lastFlush;
}  // namespace

void runHandler(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    // Qt does not support exceptions leaving a slot, so nothing a handler throws may pass this
    // point.
    try {
        handler(sender);
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(foreignException(std::current_exception()));
    }
}

// The fault must not be null. Its type can only be learnt by throwing it again and catching it.
// The result is a copy by value, so a class derived from Exception comes back as a plain
// Exception.
Exception foreignException(std::exception_ptr fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (const Exception& e) {
        // The order of the catch clauses matters: std::bad_alloc derives from std::exception and
        // would otherwise get the general message.
        return e;
    } catch (const std::bad_alloc&) {
        return Exception(QStringLiteral("メモリが不足しています"));
    } catch (const std::exception& e) {
        // The technical text goes to the log only; the user sees the general message below.
        qWarning("unexpected exception: %s", e.what());
    } catch (...) {
        qWarning("unexpected exception of no standard class");
    }
    return Exception(QStringLiteral("予期しないエラーが発生しました"));
}

namespace {
// The innermost collector now active, or null when no form is loading.
FormLoadFaults* loadingFaults = nullptr;
}

// Collectors form a chain through outer_, so nested loads each gather their own faults. They must
// be destroyed in reverse order of creation, as local variables are.
FormLoadFaults::FormLoadFaults() : outer_(loadingFaults) { loadingFaults = this; }
FormLoadFaults::~FormLoadFaults() { loadingFaults = outer_; }

// Does nothing if no fault was reported. The fault is kept, so a second call throws it again.
void FormLoadFaults::rethrow() const
{
    if (first_)
        std::rethrow_exception(first_);
}

// With no collector active this throws and does not return. With one it returns normally, so the
// caller must be able to go on without the thing that failed.
void FormLoadFaults::report(std::exception_ptr fault)
{
    if (!loadingFaults)
        std::rethrow_exception(fault);
    // Later faults are dropped; the first one is what rethrow() gives.
    if (!loadingFaults->first_)
        loadingFaults->first_ = std::move(fault);
}

TColor colorFromName(const QString& name)
{
    // Built once, on the first call. The lookup is case-sensitive.
    static const QHash<QString, TColor> named = {
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
        {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
        {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
        {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
        {"clSkyBlue", clSkyBlue}, {"clHotLight", clHotLight},
        {"clBtnFace", clBtnFace}, {"clWindow", clWindow}, {"clActiveCaption", clActiveCaption},
        {"clActiveBorder", clActiveBorder},
    };
    if (auto it = named.find(name); it != named.end())
        return *it;
    // Other names get Qt's own reading, such as "#FF8000" or "orange".
    const QColor c(name);
    if (!c.isValid())
        throw EComponentError(QStringLiteral("色の名前 %1 は使えません").arg(name));
    return RGB(c.red(), c.green(), c.blue());
}

QColor toQColor(TColor c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

void setControlFont(QWidget* w, int pixelSize, bool bold)
{
    QFont f = w->font();
    f.setFamily(suiteFontFamily());
    // A size of zero or less keeps the present one.
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    f.setBold(bold);
    w->setFont(f);
}

void markDrawn(QWidget* w, const QRect& rect)
{
    if (!w)
        return;
    for (Drawn& d : drawn) {
        if (d.widget == w) {
            // The union is the bounding box of both areas: 10 by 10 squares at (0, 0) and (20, 20)
            // give one of 30 by 30, so more may be repainted than was drawn.
            d.rect |= rect;
            return;
        }
    }
    // Only the first mark queues a flush, so many drawings in one handler cost a single call when
    // the event loop runs again. The test must come before push_back.
    if (drawn.empty())
        QMetaObject::invokeMethod(qApp, [] { flushDrawing(); }, Qt::QueuedConnection);
    drawn.push_back({w, rect});
}

void flushDrawing()
{
    lastFlush = std::chrono::steady_clock::now();
    std::vector<Drawn> pending;
    // The list is emptied before any repaint, because code run by a repaint may mark new areas.
    // Those land in the fresh list and queue their own flush.
    pending.swap(drawn);
    for (const Drawn& d : pending) {
        // Widgets that were destroyed or hidden since the mark are skipped.
        if (d.widget && d.widget->isVisible())
            d.widget->repaint(d.rect.intersected(d.widget->rect()));
    }
    // What else changed meanwhile (a button greyed, a label rewritten) waits
    // for its window's update request: deliver those alone, never input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void flushDrawingIfDue()
{
    if (drawn.empty() || std::chrono::steady_clock::now() - lastFlush < liveFlushEvery)
        return;
    // Never from inside a repaint: the paint handler's drawing shows when it ends.
    for (TForm* form : Application->Forms()) {
        // Returning here keeps the list, so the marked areas wait for a later flush.
        if (form->isPainting())
            return;
    }
    flushDrawing();
}

namespace testing {
void setDialogHook(DialogHook hook) { dialogHook = std::move(hook); }
void setLiveFlushInterval(std::chrono::milliseconds every)
{
    // Zero or a negative interval restores the default of 40 ms.
    liveFlushEvery = every.count() > 0 ? every : kLiveFlushEvery;
}
}  // namespace testing

// ---- TLabel, TPanel, TButton -------------------------------------------------

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Qt would otherwise guess the format, and a caption that looks like markup would be shown as
    // rich text.
    setTextFormat(Qt::PlainText);
}

void TLabel::setCaption(const String& caption)
{
    setText(caption);
    // Without autoSize_ the label keeps its size, and a longer caption is cut off.
    if (autoSize_)
        resize(sizeHint());
}

void TLabel::setFontColor(TColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toQColor(color));
    setPalette(pal);
}

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
}

void TPanel::setCaption(const String& caption)
{
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event)
{
    // The frame and background come first, or they would cover the caption.
    QFrame::paintEvent(event);
    if (!caption_.isEmpty()) {
        QPainter p(this);
        p.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    // OnClick is read at the time of the click, so a handler assigned or replaced later takes
    // effect without connecting again.
    connect(this, &QPushButton::clicked, this, [this] { runHandler(OnClick, this); });
}

// ---- TScrollBar, TEdit, TComboBox ------------------------------------------

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    // Horizontal unless the form says otherwise, as the classic control is.
    // Handlers are connected after the form description has set the range
    // and the initial position, so loading runs none of them.
    connect(this, &QScrollBar::valueChanged, this, [this] { runHandler(OnChange, this); });
    // Qt's page step is the trough step alone here: the thumb's size comes
    // from PageSize (see initStyleOption).
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
}

void TScrollBar::setPageSize(int size)
{
    pageSize_ = std::max(0, size);
    update();
}

// Every geometry the style computes (the thumb drawn, the click that finds
// the thumb or the trough, a drag) asks for this option, so the thumb is as
// long as PageSize says, whatever the trough step.
void TScrollBar::initStyleOption(QStyleOptionSlider* option) const
{
    QScrollBar::initStyleOption(option);
    // Must follow the base call, which fills in the trough step. Only the option handed to the
    // style changes, so pageStep() still decides how far a trough click moves.
    option->pageStep = pageSize_;
}

// The classic bar's keys, in either orientation: up and left step back,
// down and right forward, the page keys by LargeChange, Home and End to the
// ends.
void TScrollBar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    // Moves the value as a mouse action would, so OnChange runs through valueChanged, and only if
    // the value really changes.
    triggerAction(action);
    event->accept();
}

void TScrollBar::setPosition(int position)
{
    // A position outside the range goes to the nearest end. Setting the position already held runs
    // no OnChange.
    setValue(std::clamp(position, minimum(), maximum()));
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // textChanged also fires when the program sets the text, not only when the user types.
    connect(this, &QLineEdit::textChanged, this, [this] { runHandler(OnChange, this); });
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { runHandler(OnChange, this); });
}

QStringList TComboBox::itemList() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TComboBox::setItemList(const QStringList& items)
{
    // Clearing and refilling can change the current index, to -1 and then to the first item, so
    // OnChange may run during this call.
    clear();
    addItems(items);
}

// ---- TListBox -----------------------------------------------------------------

namespace {
// Presents the rows of a list widget as a string list. It keeps no copy and does not own the
// widget.
class ListItems : public TStrings {
public:
    explicit ListItems(QListWidget* list) : list_(list) {}
    int Count() const override { return list_->count(); }
    String Strings(int index) const override
    {
        if (index < 0 || index >= list_->count())
            throw Exception(QStringLiteral("リストの位置 %1 は範囲外です").arg(index));
        return list_->item(index)->text();
    }
    void Add(const String& s) override
    {
        auto* item = new QListWidgetItem(s);
        // The cast is valid only because a TListBox is what creates this object. Each row stores
        // its own height, so it has to be set as the row is added.
        item->setSizeHint(QSize(0, static_cast<TListBox*>(list_)->rowHeight()));
        list_->addItem(item);
    }
    void Clear() override { list_->clear(); }

private:
    QListWidget* list_;
};
}  // namespace

// Members are initialised in the order of their declaration, so Items must be declared before
// items_, which is built from it.
TListBox::TListBox(QWidget* parent) : QListWidget(parent), Items(new ListItems(this)), items_(Items)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TListBox::setFontSize(int points)
{
    // A new font size discards a fixed row height, so the rows follow the font again.
    itemHeight_ = 0;
    QFont f = font();
    f.setPixelSize(pointsToPixels(points));
    setFont(f);
    fitRows();  // also when the size was already this one
}

// Without a fixed height, a font of 11 pixels gives rows of 14.
int TListBox::rowHeight() const { return itemHeight_ > 0 ? itemHeight_ : fontInfo().pixelSize() + 3; }

void TListBox::setItemHeight(int pixels)
{
    // Zero or less returns to the height taken from the font.
    itemHeight_ = std::max(0, pixels);
    fitRows();
}

void TListBox::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// The heights are stored in the items, so every change of font or row height has to rewrite them.
void TListBox::fitRows()
{
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, rowHeight()));
}

void TListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRows();
}

// ---- TRadioGroup ------------------------------------------------------------

namespace {

// The classic group frame: an etched rectangle whose top line runs through
// the middle of the title, the title on it 8 pixels from the left, and the
// items in the room below the title. The toolkit's own group box keeps a band
// above its frame for the title, which leaves a group of the classic height
// too little room for its items.
class ClassicGroupStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect r = box->rect;
        const QFontMetrics& fm = box->fontMetrics;
        // An untitled group has a title height of 0, which puts the frame at the very top.
        const int title = box->text.isEmpty() ? 0 : fm.height();
        switch (part) {
        case SC_GroupBoxLabel:
            // The 4 extra pixels leave 2 on either side of the centred title.
            return title ? QRect(r.left() + 8, r.top(), fm.horizontalAdvance(box->text) + 4, title) : QRect();
        case SC_GroupBoxFrame:
            // With a title 16 pixels high the frame starts 8 pixels down while the contents start
            // at 16, clear of the title.
            return r.adjusted(0, title / 2, 0, 0);
        case SC_GroupBoxContents:
            return r.adjusted(2, std::max(title, 2), -2, -2);
        default:
            return QRect();
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->save();
        painter->setPen(box->palette.color(QPalette::Mid));
        // Two outlines one pixel apart give the etched look. drawRect reaches one pixel past the
        // width, so in a frame 100 wide the dark one covers columns 0 to 98 and the light one 1 to
        // 99.
        painter->drawRect(frame.adjusted(0, 0, -2, -2));
        painter->setPen(box->palette.color(QPalette::Light));
        painter->drawRect(frame.adjusted(1, 1, -1, -1));
        if (!box->text.isEmpty()) {
            const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
            // Blanks the frame line behind the title, so it has to come after the frame and before
            // the text.
            painter->fillRect(label, box->palette.color(QPalette::Window));
            drawItemText(painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                         box->state & State_Enabled, box->text, QPalette::WindowText);
        }
        painter->restore();
    }
};

QStyle* classicGroupStyle()
{
    // One style serves all groups, since setStyle does not take ownership. The pointer turns null
    // when the application deletes the style, and a later application gets a new one.
    static QPointer<QStyle> style;  // goes with the application
    if (!style) {
        style = new ClassicGroupStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    setStyle(classicGroupStyle());
    group_->setExclusive(true);
    // Every way an item gets checked comes here: a click, the arrow keys, an
    // assistive tool's toggle, the program's own assignment.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of choice also reports the old button being unchecked, which is ignored. So is
        // a button whose id is already the index, as when setItemList restores the choice.
        if (!checked || id == itemIndex_)
            return;
        // Stored before the handler runs, so that OnClick sees the new index.
        itemIndex_ = id;
        runHandler(OnClick, this);
    });
}

TRadioGroup::~TRadioGroup() = default;

void TRadioGroup::setItemList(const QStringList& items)
{
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    items_ = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setFont(font());
        b->setCursor(cursor());
        // The button's id is its position in the list, which is why idToggled can deliver the item
        // index directly.
        group_->addButton(b, i);
        buttons_.push_back(b);
    }
    // The choice survives a new list if it still fits, and no OnClick runs. With index 2 and only
    // two new items it becomes -1, also silently.
    if (itemIndex_ >= 0 && itemIndex_ < int(buttons_.size()))
        buttons_[std::size_t(itemIndex_)]->setChecked(true);
    else
        itemIndex_ = -1;
    layoutButtons();
}

void TRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    layoutButtons();
}

void TRadioGroup::setItemIndex(int index)
{
    // Any index out of range means no choice.
    if (index < -1 || index >= int(buttons_.size()))
        index = -1;
    if (index == itemIndex_)
        return;
    if (index >= 0) {
        buttons_[std::size_t(index)]->setChecked(true);  // the toggle takes it from here
        return;
    }
    itemIndex_ = -1;
    if (QAbstractButton* b = group_->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that moment.
        group_->setExclusive(false);
        b->setChecked(false);
        group_->setExclusive(true);
    }
    // The toggle handler ignores unchecking, so OnClick has to be run here.
    runHandler(OnClick, this);
}

// Items run down the columns, as the classic control lays them out: the rows
// share the room under the caption evenly.
void TRadioGroup::layoutButtons()
{
    // Without buttons the number of rows would be 0, and it is a divisor below.
    if (buttons_.empty())
        return;
    const int n = int(buttons_.size());
    // Rounds up: 5 items in 2 columns need (5 + 2 - 1) / 2 = 3 rows, so items 0 to 2 fill the
    // first column and 3 and 4 the second.
    const int rows = (n + columns_ - 1) / columns_;
    const QRect room = contentsRect();
    const int left = room.left() + 6;
    // right() is the last pixel inside, hence the + 1. A room from 2 to 197 in two columns gives
    // left = 8 and (198 - 8) / 2 = 95 per column, with buttons 93 wide.
    const int colWidth = std::max(1, (room.right() + 1 - left) / columns_);
    const int rowHeight = std::max(1, room.height() / rows);
    for (int i = 0; i < n; ++i) {
        const int col = i / rows, row = i % rows;
        buttons_[std::size_t(i)]->setGeometry(left + col * colWidth, room.top() + row * rowHeight, colWidth - 2,
                                              rowHeight);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    layoutButtons();
}

void TRadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::CursorChange) {
        for (QRadioButton* b : buttons_) {
            b->setFont(font());
            b->setCursor(cursor());
        }
        // A new font changes the height of the title and with it the room for the items.
        layoutButtons();
    }
}

// ---- TMenuItem ----------------------------------------------------------------

TMenuItem::TMenuItem(QObject* parent) : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this] { runHandler(OnClick, this); });
}

void TMenuItem::setChecked(bool on)
{
    // QAction ignores setChecked on an item that is not checkable. From here on, a click by the
    // user also toggles the mark before OnClick runs.
    setCheckable(true);
    QAction::setChecked(on);
}

void TMenuItem::Click()
{
    if (isEnabled())
        trigger();
}

// ---- TPaintBox ------------------------------------------------------------------

class TPaintBox::BoxCanvas : public TCanvas {
public:
    explicit BoxCanvas(TPaintBox* box) : box_(box) {}

protected:
    Surface surface() override
    {
        flushDrawingIfDue();  // before this drawing: no painter is open now
        TForm* form = qobject_cast<TForm*>(box_->window());
        if (form && form->isPainting()) {
            // Tells paintEvent that the layer holds a drawing, and clearPaintDrawing that there is
            // something to wipe.
            box_->paintUsed_ = true;
            QImage& img = box_->paintLayer();
            return {&img, QPoint(0, 0), img.rect()};
        }
        if (!form || !form->clientArea())
            return {};
        // Outside a repaint the box draws straight on the window, above
        // everything in its area.
        box_->liveUsed_ = true;
        QImage& img = form->liveLayer();
        const QPoint origin = box_->mapTo(form->clientArea(), QPoint(0, 0));
        // The canvas writes raw pixels within this clip, so it must stay inside the image as well
        // as the box. For a box at (50, 40) in the client area, canvas point (3, 4) lands on (53,
        // 44).
        return {&img, origin, QRect(origin, box_->size()).intersected(img.rect())};
    }

    void changed(const QRect& rect) override
    {
        TForm* form = qobject_cast<TForm*>(box_->window());
        if (!form || form->isPainting())
            return;  // the repaint that runs the paint handler shows it
        markDrawn(form->liveOverlay(), rect.translated(box_->mapTo(form->clientArea(), QPoint(0, 0))));
    }

private:
    TPaintBox* box_;
};

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent), canvas_(std::make_unique<BoxCanvas>(this))
{
    Canvas = canvas_.get();
    // Qt does not erase the background, so what lies beneath shows wherever the layer is
    // transparent.
    setAttribute(Qt::WA_NoSystemBackground);
}

TPaintBox::~TPaintBox() = default;

namespace {
void fitLayer(QImage& layer, QSize size)
{
    if (layer.size() != size) {
        // Changing the size drops the old drawing. A side of zero would give a null image that
        // cannot be painted on, hence at least 1 by 1. The canvas's pixel code relies on the
        // 32-bit format.
        layer = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
}
}  // namespace

QImage& TPaintBox::paintLayer()
{
    fitLayer(paintLayer_, size());
    return paintLayer_;
}

void TPaintBox::clearPaintDrawing()
{
    // A box not drawn on since the last clearing needs neither wiping nor a repaint.
    if (paintUsed_) {
        paintLayer().fill(Qt::transparent);
        paintUsed_ = false;
        update();
    }
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (paintUsed_) {
        QPainter p(this);
        p.drawImage(0, 0, paintLayer_);
    }
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitLayer(paintLayer_, size());
}

// ---- TImage ------------------------------------------------------------------------

class TImage::ImageCanvas : public TCanvas {
public:
    explicit ImageCanvas(TImage* image) : image_(image) {}

protected:
    Surface surface() override
    {
        flushDrawingIfDue();  // before this drawing: no painter is open now
        QImage& pic = image_->picture_;
        // Also true after the control was resized, or when a loaded picture has another size. The
        // old picture is then copied unscaled to the top left: a larger control gains white, a
        // smaller one cuts it off.
        if (pic.isNull() || pic.size() != image_->size()) {
            // The first drawing makes a white bitmap of the control's size.
            QImage fresh(image_->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            fresh.fill(Qt::white);
            if (!pic.isNull()) {
                QPainter p(&fresh);
                p.drawImage(0, 0, pic);
            }
            // The picture must be in place before changed() announces it, and before its address
            // is returned.
            pic = fresh;
            changed(pic.rect());  // a new picture: the whole control repaints
        }
        return {&pic, QPoint(0, 0), pic.rect()};
    }

    void changed(const QRect& rect) override
    {
        // Drawing may reach past the control, but only the part inside it needs to be shown.
        const QRect area = rect.intersected(image_->rect());
        markDrawn(image_, area);
        if (TForm* form = qobject_cast<TForm*>(image_->window()))
            form->invalidate(QRect(image_->mapTo(form->clientArea(), area.topLeft()), area.size()));
    }

private:
    TImage* image_;
};

TImage::TImage(QWidget* parent)
    : QWidget(parent), canvas_(std::make_unique<ImageCanvas>(this))
{
    Canvas = canvas_.get();
    setAttribute(Qt::WA_NoSystemBackground);
}

TImage::~TImage() = default;

void TImage::setPictureSource(const QString& resource)
{
    source_ = resource;
    QImage img(resource);
    if (img.isNull()) {
        // While a form loads, this records the fault and the control keeps its earlier picture; at
        // other times it throws to the caller.
        FormLoadFaults::report(std::make_exception_ptr(EComponentError(QStringLiteral("画像 %1 が見つかりません").arg(resource))));
        return;
    }
    // Drawing may later write into this picture directly, so it takes the canvas's pixel format
    // now.
    picture_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    if (stretch_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), picture_);
    } else {
        p.drawImage(0, 0, picture_);
    }
}

// ---- File dialogs ------------------------------------------------------------------

TFileDialog::TFileDialog(bool save, QWidget* parent) : QWidget(parent), save_(save)
{
    hide();
    // The dialog component is only a placeholder widget; this keeps it off the screen even if
    // something shows it.
    setAttribute(Qt::WA_DontShowOnScreen);
}

namespace {
// "WAVファイル|*.wav|Text|*.txt;*.csv" -> "WAVファイル (*.wav)", "Text (*.txt *.csv)".
QStringList qtFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Labels and patterns come in pairs, so a last label without a pattern is dropped: "A|*.a|B"
    // gives only "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out;
}
}  // namespace

bool TFileDialog::Execute()
{
    if (dialogHook) {
        QString name = FileName;
        const bool ok = dialogHook(save_, name);
        // Cancelling clears the name, as with the real dialog below, so callers see the same
        // result either way.
        FileName = ok ? name : QString();
        return ok;
    }
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Execute returns true for an existing file without asking, so a caller that wants a
    // confirmation has to ask for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(qtFilters(Filter));
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // exec() runs its own event loop, so other events are handled before this returns.
    const bool ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    FileName = ok ? dialog.selectedFiles().first() : QString();
    return ok;
}

}  // namespace vcl
