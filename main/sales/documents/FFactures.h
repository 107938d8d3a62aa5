#pragma once
// The list of the sales documents of one kind (quotes, orders, invoices or credit notes) of the
// kind TypeDFCourant holds when it opens: the filters of their states, the searches on number,
// customer and reference, the entity, the navigation and the commands on the current document.
// The list owns the sales data module while it is open and is its VueListe.

#include "ModuleFenetre.h"
#include "VuesFactures.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;
class TGrille;
class TMdFactures;
class TNavigation;
class TStoredProc;
class TEditionVente;
struct TMiseEnPage;

class TFrmFactures : public QDialog, public TVueListeFactures {
    Q_OBJECT
public:
    explicit TFrmFactures(QWidget* parent = nullptr);
    ~TFrmFactures() override;

    // "DV", "BC", "FA" or "AV", taken from TypeDFCourant at creation.
    const QString Type;
    TModuleFenetre<TMdFactures> Module;
    // DbgDevis, DbgBdC or DbgFD after the kind.
    TGrille* Grille;
    TNavigation* Navigation;
    QLabel* LblEntite;
    QComboBox* EdEntite;
    QWidget* PnlRecherche;
    QLineEdit *EdRechNum, *EdRechRaisoc, *EdRechRef;
    QCheckBox *CbxToutesLesFactures, *CbxFacturesValidees, *CbxFacturesAnnulees, *CbxFacturesReglees, *CbxFacturesNonReglees;
    QPushButton *BtnSupprimer, *BtnEnvoiMail, *BtnImprimer, *BtnImpRelance, *BtnConfirmer, *BtnAvoir, *BtnRefus, *BtnFacturer, *BtnEncaisser,
        *BtnNumeriser, *BtnVisualiser, *BtnModifier, *BtnNouveau, *BtnDupliquer, *BtnModifierNumFact, *BtnModifierClient, *BtnQuitter;
    QAction *ActCreer, *ActModifier, *ActVisualiser, *ActDupliquer, *ActSupprimer;

    // Selects again with the state boxes, the searches and the entity, on the first row.
    void Filtrer();
    // The buttons for the kind and the state of the current document.
    void ActiverBoutons();
    void MajBoutonsNavigation();
    // The customer picker, then ChangerClient with the chosen code.
    void ModifierClient();
    // Gives the current document that customer; refused in a closed fiscal year and for a
    // validated invoice or credit note, with the reason shown.
    void ChangerClient(const QString& Code);

    // The entry screen on a new document, on the current one to change it, or only to see it.
    void CreerDocument();
    void ModifierDocument();
    void VisualiserDocument();

    // The double click on a row: the document is viewed, modified or, on an empty list, created.
    void OuvrirCourant();

    // The state changes of the current document. A quote or order accepted at the date the user
    // gives (then perhaps invoiced), refused, or invoiced; an invoice or credit note validated;
    // an invoice credited; a draft renumbered; a document deleted (an invoice cancelled by a
    // credit note); a document copied at another date.
    void Accepter();
    void Refuser();
    void Facturer(bool ApresAcceptation);
    void Valider();
    // True when the credit note was made.
    bool CreerAvoir();
    void Renumeroter();
    // "Marqué Payé" on an invoice: what is to be paid chosen when deposits of it are still to pay,
    // a draft validated when the user agrees, then the payment window once per kind.
    void Encaisser();
    void Supprimer();
    void Dupliquer();
    // Nothing changes in a closed fiscal year: false, with the refusal shown.
    static bool ExerciceOuvert();
    // The kinds the payment of the current document of Module pays, in order: a credit note
    // itself; an invoice alone, or what the user picks of its deposits still to pay and of the
    // invoice ("AC" before "FA"); none for another kind or a cancelled choice.
    static QStringList GenresAEncaisser(TMdFactures& Module);
    // Whether the current invoice may be credited: a draft, or one paid or without receipt, not
    // credited yet.
    bool AvoirPossible();

    // The current document printed at once, without a choice; mailed as a PDF to the contacts the
    // user picks; or, for an invoice, reminded at the level the user picks, printed or mailed with
    // its stamp and, on request, recorded.
    void BtnImprimerClick();
    void BtnEnvoiMailClick();
    void BtnImpRelanceClick();
    // The reminder's PDF written and handed to the mail program with the reminder's subject; false
    // when no file was written (a PDF printer's file dialog cancelled).
    bool EnvoyerRelanceParMail(TEditionVente& Edition, int Niveau);
    // The reminder and its follow-up task recorded: Mail "T" when it went by mail.
    void ValiderRelance(const QString& Mail, int Niveau);

    QString EntiteChoisie() const override;
    void MajBoutons() override;
    bool ToutesAffichees() const override;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing after a change refreshes the main window when CALCUL_AUTO is on.
    void done(int Resultat) override;

private:
    // The rule of a state box clicked by the user, then the filter.
    void CaseCliquee(QCheckBox* Case);
    // False, with the reason shown, when the customer of the current document may not change.
    bool ClientModifiable() const;
    void Lancer(const std::function<void()>& Commande);
    // The search boxes and the columns of the orders after the length of their numbers.
    void AjusterColonnesBdC();
    // The options of the current document, then its entry screen.
    void OuvrirSaisie();
    // The options row of the current document reopened.
    void OuvrirOptions();
    // The print working set of the current document in the layout's order, without the fees and
    // without a duplicate stamp.
    void PreparerEdition(const TMiseEnPage& MiseEnPage);
    // The layouts of the current document by road, empty where its family is not built.
    TMiseEnPage MiseEnPageImpression() const;
    TMiseEnPage MiseEnPageMail() const;
    TMiseEnPage MiseEnPageRelance() const;

    QString modele_;
    TStoredProc* spModClient_;
};

// The open documents list, if any.
inline TFrmFactures* FrmFactures = nullptr;
