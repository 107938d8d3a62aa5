#pragma once
// The reminder-level picker asked before a reminder letter goes out.

#include <QButtonGroup>
#include <QDialog>

class QGroupBox;
class QPushButton;

class TFrmChoixRelance : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChoixRelance(QWidget* parent = nullptr);

    QGroupBox* RgChoixRelance;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;

    // The index of the level chosen, 0 to 2.
    int ItemIndex() const { return items_.checkedId(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QButtonGroup items_;
};

// The picker while it is up.
inline TFrmChoixRelance* FrmChoixRelance = nullptr;

// Asks for the level; true with its index (0 first, 1 second, 2 last reminder) in Niveau, false
// with Niveau untouched when the user gives up.
bool ChoixRelance(int& Niveau);
