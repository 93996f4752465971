// The start-up reference: an empty frameless window of the main menu's size, shown the same way.
// With "--text" it also shows two lines in the trainer's CJK font (regular and bold): what drawing any
// Chinese text at all costs, for explaining the gap to the main menu.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("drivetest bare window"));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(1000, 680);
    if (argc > 1 && QByteArray(argv[1]) == "--text") {
        auto *layout = new QVBoxLayout(&window);
        for (const bool bold : {false, true}) {
            auto *line = new QLabel(QStringLiteral("机动车驾驶人理论考试模拟系统"), &window);
            QFont font(QStringLiteral("Noto Sans CJK SC"), 18);
            font.setBold(bold);
            line->setFont(font);
            layout->addWidget(line);
        }
    }
    window.show();
    return app.exec();
}
