// Start-up timing for the harnesses: phases since the process was launched, in wall and CPU time, up to the
// moment a window's first frame has been painted, and the peak memory then, printed as one line of
// name=value.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <vector>

class QWidget;

class StartupProbe : public QObject {
  public:
    // Construct first thing in main(): the time since launch up to here is the "exec" phase (loading and
    // linking the libraries, static initialisers).
    StartupProbe();

    // Ends the phase that began at the previous mark.
    void mark(const char* phase);

    // Prints the report and quits the application right after window's first frame has been painted
    // and handed to the window system. Call before showing the window.
    void reportFirstFrame(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void finish();

    struct Phase {
        const char* name;
        double milliseconds;
        double cpuMilliseconds;
    };
    QWidget* window_ = nullptr;
    bool painting_ = false;
    double launchToMain_ = 0;
    QElapsedTimer sinceMain_;
    qint64 lastMark_ = 0;
    double cpuAtLastMark_ = 0;
    std::vector<Phase> phases_;
};
