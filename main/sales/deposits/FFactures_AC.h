#pragma once
// The list of the deposit invoices of the current fiscal year: the searches on the deposit's
// number, its invoice's number, the customer code and name, the navigation, the colours by state
// and the commands on the current deposit (create with the entry screen that fits it, modify,
// view, validate, credit, delete by a cancelling credit note, renumber, print and mail). The list
// owns the sales and the deposit data modules while it is open and is the deposit module's
// VueListe.

#include "MFactures_AC.h"
#include "ModuleFenetre.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrille;
class TMdFactures;
class TNavigation;
class TStoredProc;

class TFrmFactures_AC : public QDialog, public TVueListeAcomptes {
    Q_OBJECT
public:
    explicit TFrmFactures_AC(QWidget* parent = nullptr);
    ~TFrmFactures_AC() override;

    TModuleFenetre<TMdFactures> Module;
    TModuleFenetre<TMdFactures_AC> ModuleAC;
    TGrille* DbgAcompte;
    TNavigation* Navigation;
    QLineEdit *EdRechNum, *EdFactAss, *EdRechClient, *EdRechRaisoc;
    QPushButton *BtnNouveau, *BtnModifier, *BtnVisualiser, *BtnModifierNumFact, *BtnQuitter;
    QPushButton *BtnSupprimer, *BtnImprimer, *BtnAvoir, *BtnConfirmer, *BtnEncaisser;
    QLabel *LblSupprimer, *LblImprimer, *LblAvoir, *LblConfirmer, *LblEncaisser;
    QAction *ActCreer, *ActModifier, *ActVisualiser, *ActSupprimer;
    // True while a deposit is opened only to be seen; the entry screens read it.
    bool ModeVisualisation = false;

    // The entry screen of a deposit by how it was made ("A" for an invoice), its split and its
    // date, with VAT when the company is liable on that date; none for a deposit of a customer
    // alone with VAT whose split is neither goods nor services.
    static std::optional<TEcranAcompte> EcranAcompte(const QString& Creation, const QString& TypeArt, const QDate& Date);

    // Selects again with the searches typed, on the first row.
    void FiltrerAcomptes();
    // The commands of the current deposit, by its state.
    void ActiverBoutons() override;
    void MajBoutonsNavigation();

    // A new deposit, for an invoice or for a customer alone, in its entry screen.
    void Creer();
    void Modifier();
    void Visualiser();
    // The double click on a row: a draft is modified, a validated deposit viewed, an empty list
    // gets a new one.
    void OuvrirCourant();
    // Validates the current draft and posts it; a draft invoice it belongs to is validated first,
    // when the user agrees.
    void Valider();
    // The credit note of the current validated deposit: a refund of a paid one, the cancellation
    // of an unpaid one.
    void CreerAvoir();
    // "Marqué Payé": the invoice of a deposit made for it must be validated; a draft deposit is
    // validated and posted when the user agrees; then the payment window of the deposit.
    void Encaisser();
    // A draft is cancelled by its credit note, in the open fiscal year when the current one is
    // closed; it stays listed.
    void Supprimer();
    void ModifierNumero();
    // The current deposit printed or previewed, then mailed when asked.
    void Imprimer();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing after a change refreshes the main window when CALCUL_AUTO is on.
    void done(int Resultat) override;

private:
    // The widths of the search boxes and of the columns by the numbers' lengths.
    void DisposerColonnesAcomptes();
    void Lancer(const std::function<void()>& Commande);
    void MajBoutons();
    // The new deposit's date, its number when typed by hand (an automatic one is drawn by its
    // write), and the row inserted with the values every new deposit takes; false, with nothing
    // inserted, when no number was typed.
    bool InsererAcompte();
    // The entry screen that fits the current deposit of QrFactureAC, if any.
    void OuvrirSaisie(std::optional<TEcranAcompte> Ecran);
    void CreerPourFacture();
    void CreerPourClient();
    // The credit note of the current deposit dated that day in that fiscal year, with its posting
    // when the deposit was posted, in one transaction; false when no number was given.
    bool EcrireAvoir(const QDate& Date, int Exercice);
    // The date of a credit note: the one chosen, or today when the dialog is closed; Choisie says
    // which.
    QDate DateAvoir(bool& Choisie);

    TStoredProc* spAvoirFact_AA_;
};

// The open deposits list, if any.
inline TFrmFactures_AC* FrmFactures_AC = nullptr;
