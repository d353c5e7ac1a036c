// Building the main window from its definition, attaching its pictures and wiring its events.
#include "app/form1.h"

#include "app/picture_set.h"
#include "app/window_definition.h"
#include "assets/picture_table.h"
#include "platform/colors.h"
#include "platform/control_text.h"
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

TForm1* Form1 = nullptr;

namespace {

QFont windowFont(int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

struct FontStyle {
    int pixelHeight;
    bool bold;
    QColor color;
};

FontStyle fontStyle(FontRole role) {
    switch (role) {
    case FontRole::ProblemNumber:
        return {19, false, clWhite};
    case FontRole::Button:
        return {12, true, clGreen};
    case FontRole::RadioGroup:
        return {16, false, clWhite};
    case FontRole::ResultCaption:
        return {21, false, clWhite};
    case FontRole::Default:
        break;
    }
    return {12, false, clWhite};
}

void applyFont(QWidget* control, FontRole role) {
    const FontStyle style = fontStyle(role);
    control->setFont(windowFont(style.pixelHeight, style.bold));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, style.color);
    palette.setColor(QPalette::Text, style.color);
    palette.setColor(QPalette::ButtonText, style.color);
    control->setPalette(palette);
}

constexpr int kTimerInterval = 100;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), Canvas(clGreen, windowFont(12), clWhite) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clGreen);
    palette.setColor(QPalette::WindowText, clWhite);
    palette.setColor(QPalette::Base, clGreen);
    palette.setColor(QPalette::Text, clWhite);
    setPalette(palette);
    setFont(windowFont(12));
    resize(kClientWidth, kClientHeight);
    Canvas.cover(size(), devicePixelRatioF());

    createControls();
    attachPictures();
    nameForAccessibility();
    connectHandlers();
    if (Form1 == nullptr) {
        Form1 = this;
    }
}

TForm1::~TForm1() {
    // The controls outlive this part of the window: a key held down while the window is destroyed reports
    // its release as it goes, and that must not reach the handlers of a window that is no longer whole.
    for (QObject* control : findChildren<QObject*>()) {
        control->disconnect(this);
    }
    if (Form1 == this) {
        Form1 = nullptr;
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
        applyFont(control, row.font);
        const QString caption = QString::fromUtf8(row.caption);

        if (auto* image = qobject_cast<ImageControl*>(control)) {
            image->setStretch(row.stretch);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setAutoFillBackground(true);
            setCaption(label, caption);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(caption);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setText(caption);
            button->setAutoDefault(false);
            // Reached by Tab only: a button that took the focus from a click would start or stop the drill
            // again at the next space bar a child bangs on.
            button->setFocusPolicy(Qt::TabFocus);
        } else if (auto* group = qobject_cast<RadioGroup*>(control)) {
            group->setTitle(caption);
            group->setItems({QStringLiteral("１０だい"), QStringLiteral("２０だい"),
                             QStringLiteral("５０だい"), QStringLiteral("１００だい")});
            group->setItemIndex(3);
        } else if (auto* panel = qobject_cast<QFrame*>(control)) {
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setAutoFillBackground(true);
        }
        control->setVisible(row.visible);
    }

    // Keyboard focus order; the result boxes take part only while they are shown.
    QWidget* focusOrder[] = {
        RadioGroup1->item(3), Edit2, Edit3, Edit4, Edit5, Edit6, Edit1, BitBtn1, BitBtn2, Edit7, BitBtn3};
    for (size_t i = 1; i < std::size(focusOrder); ++i) {
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }
    RadioGroup1->item(3)->setFocus();

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    for (QTimer* timer : {Timer1, Timer2}) {
        timer->setInterval(kTimerInterval);
        timer->start();
    }
}

// Each picture is decoded when it is first drawn or copied: the first frame needs only the blank digit, the
// keys and the cover, and the rest follow as the drill shows them.
void TForm1::attachPictures() {
    for (const PictureRow& row : pictureTable()) {
        if (auto* holder = findChild<ImageControl*>(QString::fromLatin1(row.holder))) {
            holder->setPictureSource(QSize(row.width, row.height), [&row] { return embeddedPicture(row); });
        }
    }
}

// Screen readers and UI automation find the keys by their labels, and every picture that a display receives
// carries its name along, so the problem line and the feedback read as text.
void TForm1::nameForAccessibility() {
#define POKORIN_NAME_KEY(Key, PressedFace, Operation, Label)                                                 \
    Key->setAccessibleName(QStringLiteral(Label));                                                           \
    PressedFace->setAccessibleName(QStringLiteral(Label));
    POKORIN_FOR_EACH_KEY(POKORIN_NAME_KEY)
#undef POKORIN_NAME_KEY
    for (int32_t digit = 0; digit <= 9; ++digit) {
        digitHolder(digit)->setAccessibleName(QString::number(digit));
    }
    const std::pair<ImageControl*, const char*> pictures[] = {
        {Image3, "ねずみ"},  {Image4, "ひまわり"},    {Image5, "トマト"},
        {Image6, "みかん"},  {Image7, "りんご"},      {Image8, "もも"},
        {Image9, "ぶどう"},  {Image10, "くり"},       {Image39, "おんなのこ"},
        {Image29, "うさぎ"}, {Image30, "くま"},       {Image31, "きりん"},
        {Image32, "きのこ"}, {Image33, "かに"},       {Image34, "うま"},
        {Image35, "うし"},   {Image36, "ライオン"},   {Image37, "ひよこ"},
        {Image38, "さる"},   {Image40, "おとこのこ"}, {Image64, "キーパッド（おやすみちゅう）"},
    };
    for (const auto& [holder, name] : pictures) {
        holder->setAccessibleName(QString::fromUtf8(name));
    }
    Edit1->setAccessibleName(QStringLiteral("もんだいの ばんごう"));
    Panel1->setAccessibleName(QStringLiteral("ヒント"));
}

void TForm1::connectHandlers() {
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
#define POKORIN_CONNECT_KEY(Key, PressedFace, Operation, Label)                                              \
    connect(Key, &ImageControl::clicked, this, [this] { Key##Click(); });                                    \
    connect(Key, &ImageControl::mouseDown, this,                                                             \
            [this](Qt::MouseButton button) { Key##MouseDown(button); });                                     \
    connect(Key, &ImageControl::mouseUp, this, [this](Qt::MouseButton button) { Key##MouseUp(button); });
    POKORIN_FOR_EACH_KEY(POKORIN_CONNECT_KEY)
#undef POKORIN_CONNECT_KEY
    keyPreview_ = new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
}

void TForm1::showCentred() {
    showPlaced(this);
}

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    Canvas.paint(painter, event->rect());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    Canvas.cover(size(), devicePixelRatioF());
    QWidget::resizeEvent(event);
}

std::array<ImageControl*, 11> TForm1::keypadKeys() const {
#define POKORIN_KEY_PICTURE(Key, PressedFace, Operation, Label) Key,
    return {POKORIN_FOR_EACH_KEY(POKORIN_KEY_PICTURE)};
#undef POKORIN_KEY_PICTURE
}

std::array<ImageControl*, 9> TForm1::blockColumn(int column) const {
    if (column == 0) {
        return {Image69, Image70, Image71, Image72, Image73, Image74, Image75, Image76, Image77};
    }
    return {Image78, Image79, Image80, Image81, Image82, Image83, Image84, Image85, Image86};
}

ImageControl* TForm1::digitHolder(int32_t digit) const {
    ImageControl* const holders[] = {Image22, Image11, Image14, Image15, Image16, Image17,
                                     Image18, Image19, Image20, Image21, Image23};
    return holders[digit];
}

void TForm1::showDigit(ImageControl* place, DigitPicture picture) {
    if (picture) {
        place->assignPicture(*digitHolder(*picture));
    }
}
