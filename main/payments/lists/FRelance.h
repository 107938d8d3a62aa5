#pragma once
// The list, read only, of the reminders sent for invoices still unpaid, searched by invoice number
// and customer code. The screen owns its data module while it is open.

#include "MRelance.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmRelance : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelance(QWidget* parent = nullptr);
    ~TFrmRelance() override;

    TMdRelance* Module;
    QLabel *LblRechCP, *LblRechVille;
    QLineEdit* EdRechCP;
    QLineEdit* EdRechVille;
    TGrille* DbgListe;
    TNavigation* Navigation;
    QPushButton *BtnFirst, *BtnPrec, *BtnSuiv, *BtnLast;
    QPushButton* BtnFermer;

    // Reads the list again under the texts of the two edits, on its first row.
    void RechercherRelances();
    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool charge_ = false;
};

// The open list, if any.
inline TFrmRelance* FrmRelance = nullptr;

// The menu's "Liste relances pour impayés".
void OuvrirListeRelances();
