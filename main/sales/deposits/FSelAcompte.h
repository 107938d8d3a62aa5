#pragma once
// The deposit picker of the invoice being entered: the deposits its opener put in
// MdFactures_AC->QrFactureAC, attached to the invoice or detached from it (a deposit made for a
// customer alone only), and opened in its entry screen. While open it is the deposit module's
// VueSelection, whose rule enables the attach and detach buttons by the current deposit.

#include "VueParNoms.h"
#include "VuesFactures.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmSelAcompte : public QDialog, public TVueParNoms<TVueControles> {
    Q_OBJECT
public:
    explicit TFrmSelAcompte(QWidget* parent = nullptr);
    ~TFrmSelAcompte() override;

    // Without VAT, and with its amount's VAT split; one is shown, by the invoice's VAT status.
    TGrille *DbgAcompte, *DbgAcompteTVA;
    TNavigation* Navigation;
    QPushButton *BtnImprimer, *BtnLierFacture, *BtnDetacher, *BtnSuivant, *BtnFermer;
    QLabel *LblImprimer, *LblLierFacture, *LblDetacher;

    // The current deposit attached to the invoice, or detached from it, once confirmed.
    void LierFacture();
    void Detacher();
    // The current deposit in its entry screen.
    void Suivant();
    // The current deposit printed or previewed, under the invoice being entered.
    void Imprimer();
    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The deposit written with that invoice number (NUM_TEMPO for none), then its amount taken
    // from the invoice's DF_ACOMPTE (Sens -1) or given back to it (+1).
    void Rattacher(const QString& Facture, int Sens);
    void Lancer(const std::function<void()>& Commande);

    // True when the deposit opened last by "Suivant" is paid.
    bool AcompteRegle = false;
};

// The open picker, if any.
inline TFrmSelAcompte* FrmSelAcompte = nullptr;
