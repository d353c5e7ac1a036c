// Building the main window from its definition, attaching its pictures and wiring its events.
#include "app/form1.h"

#include "app/picture_set.h"
#include "app/window_definition.h"
#include "assets/picture_table.h"
#include "platform/accessibility.h"
#include "platform/button_keys.h"
#include "platform/colors.h"
#include "platform/control_text.h"
#include "platform/focus_style.h"
#include "platform/idle_work.h"
#include "platform/key_preview.h"
#include "platform/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace {

void applyFont(QWidget* control, FontRole role) {
    const FontStyle style = fontStyle(role);
    control->setFont(roleFont(role));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, style.color);
    palette.setColor(QPalette::Text, style.color);
    palette.setColor(QPalette::ButtonText, style.color);
    control->setPalette(palette);
}

} // namespace

TForm1::TForm1(QWidget* parent, RandomSource random)
    : TForm1(nullptr, std::make_unique<DrillEngine>(RewardCount, random), parent) {}

TForm1::TForm1(DrillEngine& engine, QWidget* parent) : TForm1(&engine, nullptr, parent) {}

TForm1::TForm1(DrillEngine* engine, std::unique_ptr<DrillEngine> own, QWidget* parent)
    : QWidget(parent), ownEngine_(std::move(own)), Engine(engine != nullptr ? *engine : *ownEngine_), keypad_(controls()), hintPanel_(controls()),
      resultsBoard_(controls()), missedSums_(controls()),
      runningList_(controls(), roleFont(FontRole::Default)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clGreen);
    palette.setColor(QPalette::WindowText, clWhite);
    palette.setColor(QPalette::Base, clGreen);
    palette.setColor(QPalette::Text, clWhite);
    setPalette(palette);
    setFont(roleFont(FontRole::Default));
    resize(kClientWidth, kClientHeight);

    createControls();
    installFocusStyle(this);
    attachPictures();
    nameForAccessibility();
    connectHandlers();
}

TForm1::~TForm1() {
    // The controls outlive this part of the window: a key held down while the window is destroyed reports
    // its release as it goes, and that must not reach the handlers of a window that is no longer whole.
    for (QObject* control : findChildren<QObject*>()) {
        control->disconnect(this);
    }
}

void TForm1::createControls() {
    for (const ControlRow& row : windowDefinition()) {
        QWidget* parent = row.parent == Parent::Panel1 ? static_cast<QWidget*>(Panel1) : this;
        QWidget* control = std::visit(
            [&](auto member) -> QWidget* {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto* created = new Control(parent);
                this->*member = created;
                return created;
            },
            row.member);
        control->setObjectName(QString::fromLatin1(row.name));
        control->move(row.left, row.top);
        if (row.width > 0) {
            control->resize(row.width, row.height);
        }
        // The window's own font and colours are the default role's: its controls take them from the window.
        if (row.font != FontRole::Default) {
            applyFont(control, row.font);
        }
        const QString caption = QString::fromUtf8(row.caption);

        if (auto* image = qobject_cast<ImageControl*>(control)) {
            image->setStretch(row.stretch);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setAutoFillBackground(true);
            // A hidden label is sized to its text as it first shows, as Qt sizes a control never resized:
            // laying out now the captions of the results, which may never show, would load their font.
            if (row.visible) {
                setCaption(label, caption);
            } else {
                label->setText(caption);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(caption);
            // The boxes show the problem number and the results: a child's keys must never change what a
            // parent reads there.
            edit->setReadOnly(true);
            selectNothingOnFocus(edit);
            readAsShown(edit);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setText(caption);
            button->setAutoDefault(false);
            // Reached by Tab only: a button that took the focus from a click would start or stop the drill
            // again at the next space bar a child bangs on.
            button->setFocusPolicy(Qt::TabFocus);
            pressWithReturnAndEnter(button);
        } else if (auto* group = qobject_cast<RadioGroup*>(control)) {
            group->setTitle(caption);
            QStringList items;
            for (const DrillLength& length : kDrillLengths) {
                items.append(QString::fromUtf8(length.label));
            }
            group->setItems(items);
            group->setItemIndex(kDrillLengthAtStart);
        } else if (auto* panel = qobject_cast<QFrame*>(control)) {
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setAutoFillBackground(true);
        }
        control->setVisible(row.visible);
    }

    // Keyboard focus order; the result boxes take part only while they are shown.
    QWidget* previous = nullptr;
    for (const ControlMember& member : focusOrder()) {
        QWidget* control = controlOf(member);
        if (control == RadioGroup1) {
            control = RadioGroup1->item(RadioGroup1->itemIndex());
        }
        if (previous != nullptr) {
            setTabOrder(previous, control);
        }
        previous = control;
    }
    RadioGroup1->item(RadioGroup1->itemIndex())->setFocus();

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    for (QTimer* timer : {Timer1, Timer2}) {
        timer->setInterval(TickPeriod);
        timer->start();
    }
}

// Each picture is decoded when it is first drawn or copied: the first frame needs only the blank digit and
// the cover (the keys lie beneath it), and the rest follow as the drill shows them.
void TForm1::attachPictures() {
    for (const ControlRow& row : windowDefinition()) {
        if (row.picture) {
            const PictureRow& picture = pictureRow(*row.picture);
            ImageControl* control = this->*std::get<ImageMember>(row.member);
            control->setPictureSource(sizeOf(picture),
                                      [&picture](qreal ratio) { return embeddedPicture(picture, ratio); });
        }
    }
}

// Screen readers and UI automation find the keys by their labels, and every picture that a display receives
// carries its name along, so the problem line and the feedback read as text; the voice speaks what the
// window shows as it changes, and the window is announced as one.
void TForm1::nameForAccessibility() {
    installAccessibility();
    // A voice is heard only when shown inside a shown parent, and the window's own children are the controls
    // of its definition: the voice sits in the problem number's box, which is shown from start to end.
    voice_ = new Announcer(Edit1);
    // The box of the problem number, where the focus stands through a drill, reads out the problem.
    readAloudAs(Edit1, QString());
    for (const KeypadKey& key : keypadTable()) {
        for (ImageMember picture : {key.picture, key.pressedFace}) {
            (this->*picture)->setAccessibleName(QString::fromLatin1(keyLabel(key)));
        }
    }
    for (int32_t digit = 0; digit <= 9; ++digit) {
        (this->*digitHolders()[digit])->setAccessibleName(QString::number(digit));
    }
    for (const Reward& reward : rewardTable()) {
        (this->*reward.holder)->setAccessibleName(QString::fromUtf8(reward.name));
    }
    resultsBoard_.nameForAccessibility();
    for (const AccessibleName& named : accessibleNames()) {
        controlOf(named.member)->setAccessibleName(QString::fromUtf8(named.name));
    }
}

void TForm1::connectHandlers() {
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(onceMoreButton, &QPushButton::clicked, this, [this] { onceMoreClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    for (const KeypadKey& key : keypadTable()) {
        ImageControl* picture = keypad_.pictureOf(key);
        connect(picture, &ImageControl::clicked, this, [this, &key] { keyClick(key); });
        connect(picture, &ImageControl::mouseDown, this, [this, &key] { keyMouseDown(key); });
        connect(picture, &ImageControl::mouseUp, this, [this, &key] { keyMouseUp(key); });
    }
    new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
}

QWidget* TForm1::controlOf(const ControlMember& member) const {
    return std::visit([this](auto pointer) -> QWidget* { return this->*pointer; }, member);
}

void TForm1::showCentred() {
    showPlaced(this);
}

// The surface follows the window to a screen of another pixel ratio when it is next painted there. Once the
// first frame is painted, what the drill will show is made ready while the window waits for the child.
void TForm1::paintEvent(QPaintEvent* event) {
    if (!idleWorkStarted_) {
        idleWorkStarted_ = true;
        doWhileIdle(this, workWhileIdle());
    }
    DrawingSurface& surface = runningList_.surface();
    surface.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    surface.paint(painter, event->rect());
}

void TForm1::showText(const ShownText& shown) {
    QLabel* label = this->*shown.label;
    label->show();
    setFontPoints(label, shown.points);
    setCaption(label, QString::fromUtf16(shown.text));
}

// The signs that the first problem shows and the words of the first judgement in their fonts, then every
// picture at the window's ratio, the digits and keys first; one piece at a time, so that a click never
// waits long, and whatever is needed before its turn is made on demand as ever.
std::vector<std::function<void()>> TForm1::workWhileIdle() {
    std::vector<std::function<void()>> pieces;
    for (const ShownText* shown : {&kPlusSign, &kEqualsSign, &kRightWords, &kWrongWords}) {
        pieces.push_back([this, shown] {
            rehearseText(this->*shown->label, shown->points, QString::fromUtf16(shown->text));
        });
    }
    for (const PictureRow& row : pictureTable()) {
        pieces.push_back([this, &row] { embeddedPicture(row, devicePixelRatioF()); });
    }
    return pieces;
}

void TForm1::showDigit(ImageControl* place, DigitPicture picture) {
    if (picture) {
        place->assignPicture(*(this->*digitHolders()[*picture]));
    }
}
