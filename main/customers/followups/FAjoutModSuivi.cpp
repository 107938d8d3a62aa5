/*
 * Enters or changes one follow-up on the customer module's current TblSuiviCli row, then saves,
 * prints or mails it. The two lists are filled before their fields are bound, and each item
 * carries the ID that the row stores. Typed values reach the row through UpdateRecord, which runs
 * before saving, before printing and before a type is added. The report is built from the module,
 * not from the widgets. Leaving by accept or reject ends in done, which cancels a row that was not
 * posted.
 */
#include "FAjoutModSuivi.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "EditeurMentions.h"
#include "ExportEdition.h"
#include "FAjoutModTypeSuivi.h"
#include "FESuivi.h"
#include "FEditionOther.h"
#include "FImpAper.h"
#include "FNomRapport.h"
#include "ImpressionsSuivis.h"
#include "ImprimanteCourante.h"
#include "FieldBinder.h"
#include "FiltreSaisie.h"
#include "Horloge.h"
#include "MClient.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "VclDeriv.h"

#include <QComboBox>
#include <QFont>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString Suivi = QStringLiteral("TblSuiviCli");

// A list of a reference query: its labels, each with its ID as item data.
void RemplirListe(QComboBox& Liste, TSQuery& Requete, const QString& Libelle)
{
    // Reopening the query makes newly added rows appear, and clearing the list keeps repeated
    // calls from piling up duplicates. An empty query leaves an empty list.
    donnees::Rouvrir(Requete);
    Liste.clear();
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        Liste.addItem(Requete.FieldByName(Libelle).AsString(), Requete.FieldByName(QStringLiteral("ID")).AsInteger());
}

} // namespace

// module_ is a reference taken from the global MdClient, so the customer module must exist first
// and must outlive the window, whose destructor still reads it.
TFrmAjoutModSuivi::TFrmAjoutModSuivi(QWidget* AOwner, int Creation_)
    : QDialog(AOwner)
    , Creation(Creation_)
    , module_(*MdClient)
    , source_(new TSDataSource(this))
{
    source_->SetDataSet(&module_.TblSuiviCli);
    liaison_ = new TFieldBinder(source_, this);
    setObjectName(QStringLiteral("FrmAjoutModSuivi"));
    setWindowTitle(QStringLiteral("Ajout / Modification de suivi client"));
    const auto texte = [this](const char* Nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(Nom));
        return l;
    };
    LblNumero = texte("LblNumero");
    LblDateCreation = texte("LblDateCreation");
    LblDateModification = texte("LblDateModification");
    EdTypeSuivi = new QComboBox(this);
    EdTypeSuivi->setObjectName(QStringLiteral("EdTypeSuivi"));
    BtnAjoutDepense = new QPushButton(QStringLiteral("+"), this);
    BtnAjoutDepense->setObjectName(QStringLiteral("BtnAjoutDepense"));
    EdStatus = new QComboBox(this);
    EdStatus->setObjectName(QStringLiteral("EdStatus"));
    EdStatus->setToolTip(QStringLiteral("Sélectionner le statut de l'assistance utilisateur"));
    EdTpsPasse = new QLineEdit(this);
    EdTpsPasse->setObjectName(QStringLiteral("EdTpsPasse"));
    EdTpsPasse->setPlaceholderText(QStringLiteral("hh:mm"));
    EdTpsPasse->setToolTip(QStringLiteral("Saisir le temps passé (hh:mm)"));
    // Five characters is exactly the length of hh:mm, as in 01:30.
    EdTpsPasse->setMaxLength(5);
    EdTpsPasse->installEventFilter(this);
    EdResume = new QLineEdit(this);
    EdResume->setObjectName(QStringLiteral("EdResume"));
    EdResume->setMaxLength(60);
    rve = new TEditeurMentions(QStringLiteral("rve"), this);
    rve->Editeur->document()->setDefaultFont(QFont(QStringLiteral("Arial")));
    rve->Police->setCurrentFont(QFont(QStringLiteral("Arial")));
    rve->Taille->setCurrentText(QStringLiteral("11"));

    BtnImprimer
        = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol, QStringLiteral("Imprimer le suivi"));
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnImprimerClick(); }); });
    // Saving runs its own ExecuterCommande around the post, so it is not wrapped here as printing
    // is.
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAjoutModSuivi::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmAjoutModSuivi::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAjoutDepense, &QPushButton::clicked, this, &TFrmAjoutModSuivi::BtnAjoutDepenseClick);

    auto* type = new QHBoxLayout;
    type->addWidget(EdTypeSuivi, 1);
    type->addWidget(BtnAjoutDepense);
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Numéro de suivi"), LblNumero);
    champs->addRow(QStringLiteral("Date de création"), LblDateCreation);
    champs->addRow(QStringLiteral("Date de modification"), LblDateModification);
    champs->addRow(QStringLiteral("Type de suivi *"), type);
    champs->addRow(QStringLiteral("Statut *"), EdStatus);
    champs->addRow(QStringLiteral("Temps passé"), EdTpsPasse);
    champs->addRow(QStringLiteral("Résumé"), EdResume);
    champs->addRow(QStringLiteral("Commentaire *"), rve);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(QStringLiteral("* champs obligatoires"), this));
    boutons->addStretch();
    for (QPushButton* bouton : {BtnImprimer, BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(bouton);
    auto* page = new QVBoxLayout(this);
    page->addLayout(champs);
    page->addLayout(boutons);

    RemplirListes();
    liaison_->Bind(LblNumero, QStringLiteral("ID"));
    liaison_->Bind(LblDateCreation, QStringLiteral("CLI_SUIV_DATE_CREAT"));
    liaison_->Bind(LblDateModification, QStringLiteral("CLI_SUIV_DATE_MOD"));
    // The row exchanges the ID kept with each label, not its position or text: for a first item
    // with ID 7, the value is 7 and not 0.
    liaison_->Bind(EdTypeSuivi, QStringLiteral("CLI_TYPE_SUIVI"), TComboValue::ItemData);
    liaison_->Bind(EdStatus, QStringLiteral("STATUS"), TComboValue::ItemData);
    liaison_->Bind(EdTpsPasse, QStringLiteral("CLI_SUIV_TPS_PASSE"));
    liaison_->Bind(EdResume, QStringLiteral("CLI_RESUME"));
    liaison_->Bind(rve->Editeur, QStringLiteral("CLI_COMMENTAIRE"));
    module_.VueSaisie = this;
    FrmAjoutModSuivi = this;
}

TFrmAjoutModSuivi::~TFrmAjoutModSuivi()
{
    // The slot is emptied only while it still points here, so a window opened since then stays
    // registered.
    if (module_.VueSaisie == this)
        module_.VueSaisie = nullptr;
    if (FrmAjoutModSuivi == this)
        FrmAjoutModSuivi = nullptr;
}

void TFrmAjoutModSuivi::RemplirListes()
{
    // Clearing and filling change the current item, and the blocked signals keep listeners from
    // taking those passing values for a user's choice. The row's own value has to be selected
    // again by a later Refresh, which showEvent and BtnAjoutDepenseClick both do.
    const QSignalBlocker type(EdTypeSuivi);
    const QSignalBlocker statut(EdStatus);
    RemplirListe(*EdTypeSuivi, module_.QrTypeSuivi, QStringLiteral("SUIVI"));
    RemplirListe(*EdStatus, module_.QrStatut, QStringLiteral("STATUT"));
}

void TFrmAjoutModSuivi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Creation == 0) {
        // Each opening in edit stamps the change; only "Enregistrer" writes it.
        module_.TblSuiviCli.FieldByName(QStringLiteral("CLI_SUIV_DATE_MOD")).SetAsDateTime(MaintenantALaSeconde());
    }
    // Refresh comes after the stamp so that the label shows the new time. For a new follow-up this
    // method leaves the modification date alone.
    liaison_->Refresh();
    EdTypeSuivi->setFocus(Qt::OtherFocusReason);
}

bool TFrmAjoutModSuivi::eventFilter(QObject* Objet, QEvent* Evenement)
{
    // A true result swallows the key, while false lets the field handle it.
    if (Objet == EdTpsPasse && Evenement->type() == QEvent::KeyPress)
        return FiltrerTouche(*EdTpsPasse, static_cast<QKeyEvent&>(*Evenement), HeureKey);
    // When the field loses focus, its text is replaced by what ControleHeure returns; the callback
    // lets that check take the focus back. An empty time is skipped, as the field is optional. The
    // event still goes on to the base filter, so the field finishes its own focus handling.
    if (Objet == EdTpsPasse && Evenement->type() == QEvent::FocusOut && !EdTpsPasse->text().isEmpty())
        ExecuterCommande([this] { EdTpsPasse->setText(ControleHeure(EdTpsPasse->text(), [this] { EdTpsPasse->setFocus(Qt::OtherFocusReason); })); });
    return QDialog::eventFilter(Objet, Evenement);
}

// RemplirListes clears both lists and Refresh reloads the widgets from the row, so without the
// first UpdateRecord the typed values would be lost. The new type is added to the list but not
// selected, because the row's value decides the selection.
void TFrmAjoutModSuivi::BtnAjoutDepenseClick()
{
    // The type is written by its own window: the follow-up being entered keeps its typed values.
    liaison_->UpdateRecord();
    AjouterTypeSuivi(this);
    RemplirListes();
    liaison_->Refresh();
    EdTypeSuivi->setFocus(Qt::OtherFocusReason);
}

// A refused update or a failed post returns before accept, so the window stays open for a
// correction. A row in neither insert nor edit state is only refreshed.
void TFrmAjoutModSuivi::BtnEnregistrerClick()
{
    if (!liaison_->UpdateRecord())
        return;
    TSQuery& suivi = module_.TblSuiviCli;
    if ((suivi.State() == dsInsert || suivi.State() == dsEdit) && !ExecuterCommande([&suivi] { suivi.Post(); }, suivi, {QStringLiteral("ID")}))
        return;
    Refreshe(suivi, {QStringLiteral("ID")});
    accept();
}

void TFrmAjoutModSuivi::PreparerImpression(QString& Titre)
{
    // Leaving the title dialog does not stop the printing; the title is emptied so that nothing
    // left in it gets printed.
    if (!SaisirTitreRapport(Titre))
        Titre.clear();
    // The comment prints as typed, saved or not.
    liaison_->UpdateRecord();
    // This has to follow UpdateRecord, because it receives the module and sees nothing of the
    // widgets.
    PreparerImpressionSuivi(module_);
}

// The title and the print table are prepared before the print choice is asked, so refusing that
// choice leaves the table filled and prints nothing.
void TFrmAjoutModSuivi::BtnImprimerClick()
{
    QString titre;
    PreparerImpression(titre);
    int mode = 0;
    bool mail = false;
    bool noirEtBlanc = false;
    if (!ChoixImpressionMail(mode, mail, noirEtBlanc))
        return;
    // One report serves the preview or the printing and then the mail, so it must live to the end
    // of the method.
    TFrmESuivi edition(module_, titre, noirEtBlanc);
    if (mode == 1) {
        TValeursEdition valeurs = ValeursPeriode(QStringLiteral("RI"), module_.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString(), {}, {});
        // The module and the title travel with the values because the PDF builder registered for
        // "RI" makes its own report from them.
        valeurs.Module = &module_;
        valeurs.Titre = titre;
        ApercuEditionValeurs(edition.QrESuivi, valeurs);
    } else {
        // The pages are prepared first because NombrePages gives the end of the range: a report of
        // three pages prints 1 to 3.
        PreparerAvecTotal(edition.QrESuivi);
        ImprimerPagesPreparees(edition.QrESuivi, 1, edition.QrESuivi.NombrePages());
    }
    // The mail does not depend on the mode; it goes out after a preview as well as after a print.
    if (mail)
        EnvoyerSuiviParMail(module_, edition.QrESuivi);
}

// Escape also comes through here, while Fermer calls reject with no confirmation.
void TFrmAjoutModSuivi::BtnAnnulerClick()
{
    if (!AnnulationConfirmee())
        return;
    reject();
}

// After a successful save the row has left insert and edit state, so nothing is cancelled. The row
// is settled before QDialog::done hides the window.
void TFrmAjoutModSuivi::done(int Resultat)
{
    // However the window is left, a follow-up still being entered is given up.
    TSQuery& suivi = module_.TblSuiviCli;
    if (suivi.State() == dsInsert || suivi.State() == dsEdit)
        Annuler({&suivi});
    QDialog::done(Resultat);
}

void TFrmAjoutModSuivi::keyPressEvent(QKeyEvent* event)
{
    // Caught before QDialog sees it, since its own handling would reject without asking.
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The name must match an object name set in the constructor; an unknown one does nothing.
void TFrmAjoutModSuivi::MontrerControle(const QString&, const QString& Controle)
{
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}
