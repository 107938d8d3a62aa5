#pragma once
// The four memory and file settings of the database engine, read when the window opens and
// written, after a warning, when the user applies them; the engine takes them at the next start.

#include <QDialog>

class QPushButton;
class TAdvEdit;

class TFrmConfigBDE : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigBDE(QWidget* parent = nullptr);
    ~TFrmConfigBDE() override;

    TAdvEdit *EdMaxBufSize, *EdMaxFileHandles, *EdMemorySize, *EdSharedMemorySize;
    QPushButton *BtnFermer, *BtnAnnuler, *BtnAppliquer;

private:
    void Appliquer();
};

inline TFrmConfigBDE* FrmConfigBDE = nullptr;
