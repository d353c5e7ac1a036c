// The baseline for start-up: an empty Qt window of the drill's size. With --text it holds one label in the
// drill's Japanese font, which shows what drawing any text costs. The probe linked in times it.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(890, 696);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("たしざんれんしゅう"), &window);
        QFont font;
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
        font.setPixelSize(12);
        label->setFont(font);
        label->move(10, 10);
    }
    window.show();
    return QApplication::exec();
}
