// The controls of the main window under their numbered names, as the window definition creates them, and the
// few of our own under names that say what they are.
#pragma once

class ImageControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RadioGroup;
class ReadingStop;

struct FormControls {
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr;
    QLabel *Label6 = nullptr, *Label8 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr,
           *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr,
           *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QFrame* Panel1 = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr;
    // The results screen's missed sums and the button that starts a drill of just those.
    QLabel* missedSums = nullptr;
    QPushButton* onceMoreButton = nullptr;
    // The record of the drills kept so far, opened from the start screen, and the results' word for a best
    // time.
    QPushButton* recordButton = nullptr;
    QLabel* newBestLabel = nullptr;
    // Where a screen reader reads the running list, over the list that the window draws.
    ReadingStop* solvedList = nullptr;
    ImageControl *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr,
                 *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr,
                 *Image9 = nullptr, *Image10 = nullptr, *Image11 = nullptr, *Image12 = nullptr,
                 *Image13 = nullptr, *Image14 = nullptr, *Image15 = nullptr, *Image16 = nullptr,
                 *Image17 = nullptr, *Image18 = nullptr, *Image19 = nullptr, *Image20 = nullptr,
                 *Image21 = nullptr, *Image22 = nullptr, *Image23 = nullptr, *Image24 = nullptr,
                 *Image25 = nullptr, *Image26 = nullptr, *Image27 = nullptr, *Image28 = nullptr,
                 *Image29 = nullptr, *Image30 = nullptr, *Image31 = nullptr, *Image32 = nullptr,
                 *Image33 = nullptr, *Image34 = nullptr, *Image35 = nullptr, *Image36 = nullptr,
                 *Image37 = nullptr, *Image38 = nullptr, *Image39 = nullptr, *Image40 = nullptr,
                 *Image41 = nullptr, *Image42 = nullptr, *Image43 = nullptr, *Image44 = nullptr,
                 *Image45 = nullptr, *Image46 = nullptr, *Image47 = nullptr, *Image48 = nullptr,
                 *Image49 = nullptr, *Image50 = nullptr, *Image51 = nullptr, *Image52 = nullptr,
                 *Image53 = nullptr, *Image54 = nullptr, *Image55 = nullptr, *Image56 = nullptr,
                 *Image57 = nullptr, *Image58 = nullptr, *Image59 = nullptr, *Image60 = nullptr,
                 *Image61 = nullptr, *Image62 = nullptr, *Image63 = nullptr, *Image64 = nullptr,
                 *Image65 = nullptr, *Image66 = nullptr, *Image67 = nullptr, *Image68 = nullptr,
                 *Image69 = nullptr, *Image70 = nullptr, *Image71 = nullptr, *Image72 = nullptr,
                 *Image73 = nullptr, *Image74 = nullptr, *Image75 = nullptr, *Image76 = nullptr,
                 *Image77 = nullptr, *Image78 = nullptr, *Image79 = nullptr, *Image80 = nullptr,
                 *Image81 = nullptr, *Image82 = nullptr, *Image83 = nullptr, *Image84 = nullptr,
                 *Image85 = nullptr, *Image86 = nullptr;
};
