// The baselines for start-up: an empty Qt window of the drill's size. With --text it holds one label in the
// drill's Japanese font, which shows what drawing any text costs; with --button it holds one push button
// whose click changes a label, the baseline for the first input answered. The probe linked in times it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(890, 696);
    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("たしざんれんしゅう"), &window);
        QFont font;
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        font.setPixelSize(12);
        label->setFont(font);
        label->move(10, 10);
    }
    if (arguments.contains(QStringLiteral("--button"))) {
        auto* button = new QPushButton(QStringLiteral("Start"), &window);
        button->setGeometry(432, 152, 121, 57);
        auto* answer = new QLabel(&window);
        answer->setGeometry(432, 220, 121, 20);
        QObject::connect(button, &QPushButton::clicked, answer,
                         [answer] { answer->setText(QStringLiteral("Started")); });
    }
    window.show();
    return QApplication::exec();
}
