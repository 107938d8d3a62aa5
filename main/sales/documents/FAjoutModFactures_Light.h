#pragma once
// The entry screen of one sales document (quote, order, contract, invoice or credit note) on the
// current header of MdFactures: built and filled for the document's kind and the list's modes,
// its lines in a grid with the line dialog, its totals, its customer, the save, the validation,
// the cancel and the close. While open it is the module's VueSaisie; the rules stay in the module.

#include "QrSigma.h"
#include "VclDeriv.h"
#include "VueParNoms.h"
#include "VuesFactures.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class TFieldBinder;
class TGrille;
class TMdFactures;
class TNavigation;
class TSDBLookupComboBox;
class TSDBText;

class TFrmAjoutModFactures_Light : public QDialog, public TVueParNoms<TVueSaisieFacture> {
    Q_OBJECT
public:
    explicit TFrmAjoutModFactures_Light(QWidget* parent = nullptr);
    ~TFrmAjoutModFactures_Light() override;

    TMdFactures& Module;

    // Header.
    QLabel *LblFactDev, *LblDateFacture, *LblReference, *LblEcheance, *LblModePaiement, *LblNumAdherent, *LblEntrepriseAdh, *LblAnnulation;
    TSDBText *SDBText1, *FA6122012600000, *EdDateFacture, *EdAnnulation;
    QPushButton *BtnDateFacture, *BtnSelectClient, *BtnAjoutClient, *BtnSelectDevisBdc, *BtnSelectDevis, *BtnAideEntite, *BtnAideAdherent;
    QLabel *LblSelectClient, *LblAjoutClient, *LblSelectDevisBdC;
    QLineEdit *EdReference, *EdNumBdcClient, *EdAideEntite, *EdNumAdherent, *EdDateEcheance, *EdRemise, *EdAcompte;
    TSDBLookupComboBox *EdModePaiement, *EdTypeRemPrinc;
    QLabel *LblUTRemise, *LblAcompteDemande;
    QCheckBox *CbxAcompteForce, *CbxAvoirDevis, *CbxFactureFinalisee, *CbxRgltEffectue, *CbxAutoLiquidation, *CbxDebours, *CbxEntite;
    QList<QLabel*> LblRelances, LblDatesRelances;

    // Lines.
    TGrille* DbgFactDev;
    TNavigation* Navigation;
    QTextBrowser* RveHint;
    QAction *ActCreer, *ActModifier, *ActSupprimer, *ActMonter, *ActDescendre, *ActDupliquerLigne;
    QLabel *LblAjoutLigFact, *LblModifLigFacture, *LblSuppLigFacture, *LblMonterLigFacture, *LblDownLigFacture;

    // Totals panel.
    QLabel *LblTotLigne, *HCMntTotHT, *LblFDP, *LblMntFactOptPort, *LblFDD, *LblMntFactOptDossier, *LblEcoPart, *HCMntTot, *LblVersement,
        *HCVersement, *HCAvoir, *HCAvoirRembourse, *LblARegler, *HCARegler, *HCTotalTVA, *LblHCMntTotHT, *HCTotalTTC;
    QWidget *PnlVersement, *PnlAvoir, *PnlAvoirRembourse, *PnlARegler;

    // Buttons.
    QPushButton *BtnFinaliser, *BtnImprimer, *BtnApercu, *BtnAvoir, *BtnFermer, *BtnAnnuler, *BtnEnregistrer, *BtnEncaisser, *BtnFDP_Eco_Part,
        *BtnFactAC, *BtnVisuAvoirs, *BtnCommentaire;

    void AfficherDocument() override;
    void AfficherTotaux() override;
    void Fermer() override;
    void MajBoutonsNavigation() override;
    // The read-only and the editable setups of the controls.
    void VerrouillerSaisie();
    void DeverrouillerSaisie();

    // The buttons of the screen.
    void Enregistrer();
    void Finaliser();
    void AnnulerSaisie();
    void FermerFenetre();
    // The credit note of the invoice shown, after which the screen closes; the customer's credit
    // notes.
    void CrediterFacture();
    // "Marquer comme payé": a draft validated first when the user agrees, then the payment window
    // once per kind to pay; the screen stays open and shows the document as stored.
    void EncaisserDocument();
    void VisualiserAvoirs();
    // The customer's deposits for the document: attached to it or detached in the picker, once
    // the document is saved.
    void VisualiserAcomptes();
    void SelectionnerClient();
    // "Ajouter un nouveau client": the customer typed here, created with the document.
    void AjouterClient();
    // A quote, or a quote or an order (AvecBdC), imported into the document being created.
    void ImporterDevis(bool AvecBdC);
    // The line dialog on a new line or on the current one.
    void CreerLigne();
    void ModifierLigne();
    void DupliquerLigne();
    void MonterLigne();
    void DescendreLigne();
    void SupprimerLigne();
    // The header's side dialogs and pickers.
    void ChangerDate();
    void OuvrirFrais();
    void EditerCommentaire();
    // Green while the document has a comment a reader sees.
    void ColorerCommentaire();
    void ChoisirAdherent();
    void ChercherEntite();
    // The help on disbursements beside the program.
    void AideDebours();
    // "Imprimer" and "Aperçu": the document as stored, through the print choice (print, preview,
    // PDF by mail) or straight to the preview; both disabled while its kind has no layout.
    void BtnImprimerClick();
    void BtnApercuClick();
    bool DocumentAvecTVA() const;
    void ImprimerDocument(bool AvecChoix, bool AvecTVA);
    void ActiverImpression();

    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
    QWidget* Entete();
    QWidget* Lignes();
    QWidget* Totaux();
    QWidget* Boutons();
    QPushButton* BoutonLigne(const char* Nom, const QString& Signe, QAction* Action);

    // The blocks of the fill.
    void ColonnesGrille();
    void AfficherType();
    void AfficherMode();
    void AfficherStatut();
    void AfficherReglement();
    void AfficherRelances();
    void AfficherEntite(bool Verrouille);

    // The question on pending changes: true when the screen may close (saved, or dropped).
    bool QuitterSansPerte();
    // Drops what is pending in the header, the stored lines and, when asked, the options.
    void AnnulerModifications(bool Options);
    void Executer(const std::function<void()>& Commande);

    TFieldBinder* entete_;
    TSQuery qrTypePaiement_, qrDateRelance_, qrRembAvoir_;
    TSDataSource dsTypePaiement_, dsTypeRemise_;
    // The first opening of the quick customer entry for this document starts a blank customer.
    bool premierClient_ = true;
    bool fermee_ = false;
};

// The open entry screen, if any.
inline TFrmAjoutModFactures_Light* FrmAjoutModFactures_Light = nullptr;

// Opens the entry screen on the current header of MdFactures, modally.
void OuvrirSaisieDocument();
