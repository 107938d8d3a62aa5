// The commands of the entry screen: lines, customer, side dialogs, save, validation, cancel and
// close.
#include "FAjoutModFactures_Light.h"

#include "AcomptesFacture.h"
#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "Designation.h"
#include "DialoguesDocument.h"
#include "EtatReglement.h"
#include "EvenementsCoupes.h"
#include "FAideAvoir.h"
#include "FAjoutClientFact.h"
#include "FComment.h"
#include "FFactures.h"
#include "FFactOptions.h"
#include "FImpAcompte.h"
#include "FSelAdherent.h"
#include "FSelClient.h"
#include "FSelEntite.h"
#include "FieldBinder.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QUrl>

using namespace donnees;

namespace {

// True while the dataset holds an edit or an insertion not yet posted; the closing, deposit and
// loss checks below take it as the sign that something may still be unsaved.
bool EnSaisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsEdit || DataSet.State() == dsInsert;
}

// Number and type together are the key under which a document is refreshed or handed to
// ExecuterCommande.
const QStringList ClesDocument = {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")};

} // namespace

void TFrmAjoutModFactures_Light::CreerLigne()
{
    Journal(QStringLiteral("Création d'une nouvelle ligne de facture"));
    SaisirLigneDocument(true);
    MajBoutonsNavigation();
}

void TFrmAjoutModFactures_Light::ModifierLigne()
{
    Journal(QStringLiteral("Modifier la ligne de facture"));
    // Without a line there is nothing to open, so the line dialog is skipped.
    if (Module.CdsLigFactAff.IsEmpty())
        return;
    SaisirLigneDocument(false);
    MajBoutonsNavigation();
}

// The copy is made by the module, then opened with false like an existing line, since it no longer
// has to be created. When the module returns false, no dialog opens.
void TFrmAjoutModFactures_Light::DupliquerLigne()
{
    if (Module.DupliquerLigne())
        SaisirLigneDocument(false);
    MajBoutonsNavigation();
}

void TFrmAjoutModFactures_Light::MonterLigne()
{
    Journal(QStringLiteral("Monter une ligne de facture"));
    Module.DeplacerLigne(-1);
}

void TFrmAjoutModFactures_Light::DescendreLigne()
{
    Journal(QStringLiteral("Descendre la ligne de facture"));
    Module.DeplacerLigne(1);
}

void TFrmAjoutModFactures_Light::SupprimerLigne()
{
    Journal(QStringLiteral("Supprimer une ligne de facture"));
    Module.SupprimerLigne();
}

// Leaving the picker without a choice still acts on the document: it calls Module.SansClient().
// After a choice the code alone goes to the module; the name only serves the log.
void TFrmAjoutModFactures_Light::SelectionnerClient()
{
    Journal(QStringLiteral("Sélection Client"));
    QString code, nom;
    if (!SelectClient(code, nom)) {
        Module.SansClient();
        return;
    }
    Journal(QStringLiteral("Client sélectionné : ") + code + QLatin1Char(' ') + nom);
    Module.ChoisirClient(code);
}

void TFrmAjoutModFactures_Light::AjouterClient()
{
    Journal(QStringLiteral("Ajout d'un nouveau client"));
    // The header enters edit state before the dialog opens, and it stays in that state if the
    // dialog is given up.
    MettreEnEdition(Module.TblFactures);
    if (!AjoutClientFacture(premierClient_, Module.SiretNouveauClient, Module.TvaIntraNouveauClient))
        return;
    // Cleared only once a customer has really been added: a cancelled dialog leaves the flag as it
    // was for the next attempt.
    premierClient_ = false;
    entete_->Refresh();
}

void TFrmAjoutModFactures_Light::ImporterDevis(bool AvecBdC)
{
    Journal(AvecBdC ? QStringLiteral("Sélection Bon de Commande") : QStringLiteral("Sélection Rarod"));
    Module.ImporterDevis(AvecBdC);
}

// UpdateRecord() comes first so that a value still sitting in a header control reaches the dataset
// before the module stores it. A refused save does not come back to the caller, so whatever
// follows a call to Enregistrer() runs only after a successful save; payment and printing rely on
// this.
void TFrmAjoutModFactures_Light::Enregistrer()
{
    entete_->UpdateRecord();
    Module.EnregistrerDocument();
}

// Needs the same flush of the header controls as Enregistrer() before the module reads the
// dataset.
void TFrmAjoutModFactures_Light::Finaliser()
{
    entete_->UpdateRecord();
    Module.FinaliserDocument();
}

void TFrmAjoutModFactures_Light::AnnulerModifications(bool Options)
{
    // Everything a refused save may have left pending goes with the document, so that no later
    // save of another document writes it.
    std::vector<TDataSet*> documents = {&Module.TblLigDF, &Module.TblFactures, &Module.TblIntervention, &Module.QrCliAvoir_3, &Module.QrRechFactAC,
        &Module.QrLienDevFact, &Module.QrLienDevBdC, &Module.QrClient, &Module.QrCliAdr, &Module.QrCliAdrFact, &Module.QrCliTel,
        &Module.QrCliAdrSiege, &Module.TblContactCli};
    // The options table is cancelled only on request: AnnulerSaisie() passes true,
    // QuitterSansPerte() passes false.
    if (Options)
        documents.push_back(&Module.TblFactOpt);
    Annuler(documents);
    // The insertion flag must not outlive the cancelled customer records; the refresh then puts
    // the header's restored values back in the controls.
    Module.InsertionClient = false;
    entete_->Refresh();
}

void TFrmAjoutModFactures_Light::AnnulerSaisie()
{
    Journal(QStringLiteral("Annulation de la saisie"));
    if (!AnnulationConfirmee())
        return;
    // Cancelling before closing takes the header out of edit state, so the QuitterSansPerte() that
    // done() runs finds nothing pending and does not ask a second question.
    AnnulerModifications(true);
    Fermer();
}

// Asks its question only when the header is being edited outside read-only mode: yes saves, no
// cancels. It returns true on each normal path; a refused save leaves it without returning, and
// that is how the caller is stopped, not by the result.
bool TFrmAjoutModFactures_Light::QuitterSansPerte()
{
    if (Module.ModeVisualisation || !EnSaisie(Module.TblFactures))
        return true;
    if (MessageDlgInfoAsk(
            QStringLiteral("Attention, des modifications sont en cours"), QStringLiteral("Voulez-vous les enregistrer avant de quitter ?"))) {
        Journal(QStringLiteral("Fermeture de la fenêtre - Enregistrement des modifications"));
        Enregistrer();
    } else {
        Journal(QStringLiteral("Fermeture de la fenêtre - Annulation des modifications"));
        AnnulerModifications(false);
    }
    return true;
}

void TFrmAjoutModFactures_Light::FermerFenetre()
{
    Journal(QStringLiteral("Fermeture de la fenêtre"));
    QuitterSansPerte();
    // The list can be gone by now: its destructor sets VueListe to null.
    if (Module.VueListe)
        Module.VueListe->MajBoutons();
    Refreshe(Module.TblFactures, ClesDocument);
    Fermer();
}

void TFrmAjoutModFactures_Light::CrediterFacture()
{
    // The closed-year test comes first and shows its own message. An empty result from the module
    // leaves this screen open as it was.
    if (!TFrmFactures::ExerciceOuvert() || Module.CrediterFacture(true).isEmpty())
        return;
    Refreshe(Module.TblFactures, ClesDocument);
    Fermer();
}

// Saves, rereads the stored document, then takes the payment if both checks agree; the second
// check runs only when the first has passed. The reload and the switch to read-only at the end
// happen whether or not a payment was taken.
void TFrmAjoutModFactures_Light::EncaisserDocument()
{
    // A document only shown has nothing to save.
    if (!Module.ModeVisualisation)
        Enregistrer();
    TSQuery& entete = Module.TblFactures;
    // Read after the save, so that the queries below look for the number and type the document has
    // now.
    const QString numero = Champ(entete, "DF_NUM").AsString();
    const QString type = Champ(entete, "DF_TYPE").AsString();
    Rouvrir(MdBaseFactDev->QrFacture, {{"DF_NUM", numero}, {"DF_TYPE", type}});
    // The screen may have been filled before another workstation paid the document.
    if (TEtatReglement().Autoriser(type, numero) && Module.ValiderAvantEncaissement())
        Module.EncaisserDocument(TFrmFactures::GenresAEncaisser(Module));
    Refreshe(entete, ClesDocument);
    Rouvrir(Module.TblFactOpt, {{"DF_NUM", numero}, {"DF_TYPE", type}});
    Module.ModeCreation = false;
    Module.ModeVisualisation = true;
    AfficherDocument();
}

void TFrmAjoutModFactures_Light::VisualiserAvoirs()
{
    Journal(QStringLiteral("Visualisation des avoirs du client"));
    // A code made of spaces counts as no customer.
    const QString client = Champ(Module.TblFactures, "CLI_CODE").AsString().trimmed();
    if (client.isEmpty()) {
        MessageDlgErreur(QStringLiteral("Vous devez sélectionner un client afin de pouvoir visualiser les avoirs de ce dernier."));
        return;
    }
    VisuAvoirsClient(client);
}

void TFrmAjoutModFactures_Light::VisualiserAcomptes()
{
    const TDataSet& entete = Module.TblFactures;
    // The lambda reads the header at each call: the first call fills the query tested just below,
    // the second, after the save, passes the customer and number the header has by then.
    const auto offrir = [&entete, this] {
        OuvrirAcomptesFacture(Module.ModeVisualisation ? TAcomptesOfferts::Rattaches : TAcomptesOfferts::LibresEtRattaches,
            Champ(entete, "CLI_CODE").AsString(), Champ(entete, "DF_NUM").AsString());
    };
    const TModuleAcomptes module;
    offrir();
    // Both signs must be missing to stop here: an amount of 0 with a deposit invoice found goes
    // on, and so does an amount of 50 with none found.
    if (Champ(entete, "DF_ACOMPTE").AsFloat() == 0 && MdFactures_AC->QrFactureAC.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun acompte n'a été saisi, vous ne pouvez pas éditer de facture d'acompte"));
        return;
    }
    // A document only shown prints its deposits.
    if (Module.ModeVisualisation) {
        CreerFicheSelect(FrmImpAcompte);
        return;
    }
    if (EnSaisie(entete)) {
        if (!MessageDlgInfoAsk(
                QStringLiteral("Attention, la facture n'a pas été enregistré"), QStringLiteral("Voulez-vous enregistrer la facture ?")))
            return;
        Module.EnregistrementAcompte = true;
        // The guard clears the flag when this block ends, also when the save is refused and leaves
        // the method early; otherwise later ordinary saves would still run with it set.
        const auto fin = qScopeGuard([this] { Module.EnregistrementAcompte = false; });
        Enregistrer();
        offrir();
    }
    SelectionnerAcompte();
    Rouvrir(Module.QrRechFactAC, {{"DF_FACT_ASS", Champ(entete, "DF_NUM").AsString()}});
    AfficherDocument();
}

// Closing goes through done(), so the commands that call this get the same save question, checks
// and refresh as other ways of ending the dialog.
void TFrmAjoutModFactures_Light::Fermer()
{
    done(QDialog::Accepted);
}

void TFrmAjoutModFactures_Light::done(int Resultat)
{
    // The closing sequence must not run again once it has completed, even if done() is called a
    // second time.
    if (fermee_)
        return;
    // A refused save keeps the screen open with what was typed.
    const bool ferme = ExecuterCommande(
        [this] {
            Journal(QStringLiteral("Fermeture de la page"));
            QuitterSansPerte();
            Journal(QStringLiteral("Controle Cohérence"));
            MdBaseFactDev->CoherenceFacture();
            {
                TClientDataSet& lignes = Module.CdsLigFactAff;
                // The guard on BeforeDelete lives only for this block, while the displayed lines
                // are emptied; it is released before the amounts are updated.
                const TEvenementCoupe suppression(lignes.BeforeDelete);
                if (lignes.Active())
                    lignes.EmptyDataSet();
                Journal(QStringLiteral("Fermeture : %1").arg(lignes.Active() ? lignes.RecordCount() : 0));
            }
            MdBaseFactDev->MajMontant();
            Refreshe(Module.TblFactures, ClesDocument);
        },
        Module.TblFactures, ClesDocument);
    // Two conditions keep the screen open: the sequence failed and the header is still being
    // edited. If a later step fails once the header has left edit state, the screen closes all the
    // same, as nothing typed is at stake.
    if (!ferme && EnSaisie(Module.TblFactures))
        return;
    fermee_ = true;
    // Both pointers to this screen are cleared before the dialog ends, so that nothing reaches it
    // through them afterwards.
    Module.VueSaisie = nullptr;
    FrmAjoutModFactures_Light = nullptr;
    QDialog::done(Resultat);
}

void TFrmAjoutModFactures_Light::ChangerDate()
{
    Module.ChangerDateDocument();
}

void TFrmAjoutModFactures_Light::OuvrirFrais()
{
    // Fees belong to services: a company selling goods only has none, unless it grants a cash
    // discount.
    static const QSet<int> biensSeuls = {0, 5, 10, 15, 20, 30, 45, 55, 65};
    // For example, activity 10 without cash discount is refused here, while the same activity with
    // WEscompte() on goes on to the dialog, as does a code outside the set.
    if (biensSeuls.contains(Entreprise->WActivite()) && !ParamGeneraux->WEscompte()) {
        MessageDlgErreur(QStringLiteral(
            "Vous n'avez pas d'activité de service paramétrée, vous ne pouvez donc pas saisir de frais de port ou de frais de dossier dans les "
            "factures Vous devez cocher l'une des cases à cocher \"Services...\" dans le paramétrage de l'entreprise afin de pouvoir saisir des "
            "frais de port ou de dossier sur les factures"));
        return;
    }
    MettreEnEdition(Module.TblFactOpt);
    OuvrirOptionsDocument();
}

void TFrmAjoutModFactures_Light::EditerCommentaire()
{
    Journal(QStringLiteral("Ajouter/Modifier un commentaire"));
    MettreEnEdition(Module.TblFactures);
    OuvrirCommentaire();
    // The dialog may have filled or emptied the comment, so the button's colour is worked out
    // again.
    ColorerCommentaire();
}

void TFrmAjoutModFactures_Light::ColorerCommentaire()
{
    // The test is made on the text that TexteDesignation() returns, trimmed, so a comment holding
    // only blanks leaves the button grey.
    if (TexteDesignation(Champ(Module.TblFactures, "DF_TEXTE_LIBRE").AsString()).trimmed().isEmpty())
        RecolorerBouton(BtnCommentaire, GrisRepos, GrisSurvol);
    else
        RecolorerBouton(BtnCommentaire, VertRepos, VertSurvol);
}

void TFrmAjoutModFactures_Light::ChoisirAdherent()
{
    MettreEnEdition(Module.TblFactures);
    int numero = 0;
    QString entreprise;
    // Giving up the selection clears the member: 0 and an empty company name replace whatever was
    // there, since both are written below in either case.
    if (!SelectAdherent(numero, entreprise)) {
        numero = 0;
        entreprise.clear();
    }
    Champ(Module.TblFactures, "NUM_ADHERENT").SetAsInteger(numero);
    LblEntrepriseAdh->setText(entreprise);
}

void TFrmAjoutModFactures_Light::ChercherEntite()
{
    QString entite;
    // Giving up the selection passes an empty name to the module instead of leaving the entity
    // alone.
    Module.NommerEntite(SelectEntite(entite) ? entite : QString());
}

void TFrmAjoutModFactures_Light::AideDebours()
{
    const QString aide = QCoreApplication::applicationDirPath() + QStringLiteral("/Gestion des débours.pdf");
    // The help is looked for beside the executable; testing it first lets the message name the
    // full path expected.
    if (!QFileInfo::exists(aide)) {
        MessageDlgErreur(QStringLiteral("L'aide sur les débours est introuvable : ") + QDir::toNativeSeparators(aide));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(aide));
}
