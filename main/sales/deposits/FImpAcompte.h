#pragma once
// The deposit print dialog of a document only viewed: the deposits the entry screen put in
// MdFactures_AC->QrFactureAC, the navigation among them, and the print or preview of the current one.

#include <QDialog>

class QPushButton;
class TGrille;
class TNavigation;

class TFrmImpAcompte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmImpAcompte(QWidget* parent = nullptr);
    ~TFrmImpAcompte() override;

    TGrille* DbgAcompte;
    TNavigation* Navigation;
    QPushButton *BtnImprimer, *BtnFermer;

    // The current deposit printed or previewed, with the document shown as its header.
    void Imprimer();
    // The navigation and the print button by the current deposit.
    void MajBoutons();

protected:
    void showEvent(QShowEvent* event) override;
};

// The open dialog, if any.
inline TFrmImpAcompte* FrmImpAcompte = nullptr;
