#pragma once
// The list of the credit notes on deposits of the current fiscal year: the searches on the credit
// note's number, the deposit's number and the customer code, the navigation, and the commands on
// the current credit note. The list owns its data module while it is open and is its view.

#include "MFactures_AA.h"
#include "ModuleFenetre.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrille;
class TMdFactures;
class TNavigation;

class TFrmFactures_AA : public QDialog, public TVueListeAvoirsAcompte {
    Q_OBJECT
public:
    explicit TFrmFactures_AA(QWidget* parent = nullptr);
    ~TFrmFactures_AA() override;

    TModuleFenetre<TMdFactures_AA> Module;
    // The sales data module the payment window works on, while the list is open.
    TModuleFenetre<TMdFactures> ModuleFactures;
    TGrille* DbgAcompte;
    TNavigation* Navigation;
    QLineEdit *EdRechNum, *EdRechAcpt, *EdRechClient;
    QPushButton *BtnSupprimer, *BtnImprimer, *BtnEncaisser, *BtnModifierNumFact, *BtnQuitter;
    QLabel *LblSupprimer, *LblImprimer, *LblRembourser;
    QAction* ActSupprimer;

    // Selects again with the searches typed, on the first row.
    void FiltrerAvoirsAcompte();
    // The commands of the current credit note, by its state.
    void ActiverBoutons();
    void MajBoutonsNavigation();
    void MajBoutons() override;

    // A draft gets another number through the number dialog; a validated one keeps its own.
    void ModifierNumero();
    // The database removes a draft with its links, unless a refund was made on it.
    void Supprimer();
    // "Marquer Remboursé": the payment window refunds the current credit note; a draft is first
    // validated when the user agrees. Refused in a closed fiscal year.
    void Rembourser();
    // The current credit note printed or previewed, then mailed when asked.
    void Imprimer();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing after a change refreshes the main window when CALCUL_AUTO is on.
    void done(int Resultat) override;

private:
    // The search boxes and the number columns sized to the numbering settings, each box above
    // its column.
    void DisposerColonnesAvoirsAcompte();
    // Each search box as wide as the column it searches.
    void AlignerRecherches();
    void Lancer(const std::function<void()>& Commande);
};

// The open list of credit notes on deposits, if any.
inline TFrmFactures_AA* FrmFactures_AA = nullptr;
