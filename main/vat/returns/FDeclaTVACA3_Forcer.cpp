/*
 * Builds and runs the dialog in which the boxes of one CA3 return are overridden by hand. A static
 * table drives the grid: each entry becomes one row whose widgets take their object names and
 * their bound columns from the box code. Two binders feed the widgets, one on the editable record
 * and one on the recap record behind the heading; both datasets belong to the module. Showing the
 * window puts the record in edit, saving pushes the typed values and posts, and cancelling or
 * closing leaves through reject.
 */
#include "FDeclaTVACA3_Forcer.h"

#include "BoutonVerre.h"
#include "DataSource.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "MDeclaTVA.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// How a line's columns are shown: computed and adjustment typed, only the declared one, or all
// three shown.
enum class TColonnes { Saisies, Declaree, Affichees };

// Code is more than a caption key: it is appended to CASE_ for the column and to EdCase or LblCase
// for the widget name, so changing it also changes the binding and the name used to find the
// control. Colonnes defaults to the typed layout, so an entry names it only when its first two
// columns are not typed.
struct TLigneForcee {
    const char* Code;
    const char* Libelle;
    TColonnes Colonnes = TColonnes::Saisies;
};

// The order here is the order on screen, since the constructor walks the table once and gives each
// entry the next grid row. Libelle is read as UTF-8 and Code as Latin-1, so accents belong in the
// caption only. The entry 09T, for example, yields the columns CASE_09T, CASE_09TJ and CASE_09TA.
const TLigneForcee Lignes[] = {
    {"01", "Case 01 Vente, prestations de services"},
    {"02", "Case 02 Autres opérations imposables"},
    {"2A", "Case 2A Achats de prestations de services intracommunautaires"},
    {"03", "Case 03 Acquisitions intracommunautaires"},
    {"3A", "Case 3A Livraisons d'électricité, de gaz naturel, de chaleur ou de froid imposables en France"},
    {"3B", "Case 3B Achats de biens ou de prestations de services réalisés auprès d'un assujetti non établi en France"},
    {"3C", "Case 3C Régularisations"},
    {"04", "Case 04 Exportations hors UE"},
    {"05", "Case 05 Autres opérations non imposables"},
    {"06", "Case 06 Ventes à distance taxables dans un autre Etat membre"},
    {"6A", "Case 6A Livraisons d'électricité, de gaz naturel, de chaleur ou de froid non imposables en France"},
    {"07", "Case 07 Livraisons intracommunautaires à destination d'une personne assujettie"},
    {"7A", "Case 7A Ventes de biens ou prestations de services réalisées par un assujetti non établi en France"},
    {"7B", "Case 7B Régularisations"},
    {"08", "Case 08 Base hors taxe taux normal 20%"},
    {"08T", "Case 08 TAXE Taxe due taux normal 20%"},
    {"09", "Case 09 Base hors taxe taux réduit 5,5%"},
    {"09T", "Case 09 TAXE Taxe due taux réduit 5,5%"},
    {"9B", "Case 9B Base hors taxe taux réduit 10%"},
    {"9BT", "Case 9B TAXE Taxe due taux réduit 10%"},
    {"10", "Case 10 Base hors taxe taux normal 8,5%"},
    {"10T", "Case 10 TAXE Taxe due taux normal 8,5%"},
    {"11", "Case 11 Base hors taxe taux réduit 2,1%"},
    {"11T", "Case 11 TAXE Taxe due taux réduit 2,1%"},
    {"13", "Case 13 Anciens taux"},
    {"14", "Case 14 Base hors taxe opérations imposables à un taux particulier"},
    {"14T", "Case 14 TAXE Taxe due opérations imposables à un taux particulier"},
    {"15", "Case 15 TVA antérieurement déduite à reverser"},
    {"16", "Case 16 Total de la TVA brute due (lignes 08 à 15)", TColonnes::Declaree},
    {"17", "Case 17 Dont TVA sur acquisitions intracommunautaires"},
    {"19", "Case 19 Biens constituant des immobilisations"},
    {"20", "Case 20 Autres biens et services"},
    {"21", "Case 21 Autre TVA à déduire"},
    {"22", "Case 22 Report du crédit apparaissant ligne 27 de la précédente déclaration"},
    {"23", "Case 23 Total TVA déductible (lignes 19 à 22)", TColonnes::Declaree},
    {"25", "Case 25 Crédit de TVA (ligne 23 - ligne 16)", TColonnes::Declaree},
    {"26", "Case 26 Remboursement de crédit demandé", TColonnes::Declaree},
    {"27", "Case 27 Crédit à reporter (ligne 25 – ligne 26 – ligne AA) (Cette somme est à reporter ligne 22 de la prochaine déclaration)",
        TColonnes::Affichees},
    {"28", "Case 28 TVA nette due (ligne 16 - ligne 23)", TColonnes::Declaree},
    {"29", "Case 29 Taxes assimilées"},
    {"30", "Case 30 Sommes à imputer"},
    {"31", "Case 31 Sommes à ajouter"},
    {"32", "Case 32 Total à payer (lignes 28 + 29 - 30 + 31 – AB)", TColonnes::Declaree},
};

// The adjustment edits keep the names the checks give for the focus.
QString NomAjustement(const QString& Code)
{
    // Box 08T is the one exception: it gives EdCase8TJ, without the zero, where 09T gives
    // EdCase09TJ. FocaliserSaisie searches by exact name, so this spelling has to stay the same on
    // both sides.
    return Code == QStringLiteral("08T") ? QStringLiteral("EdCase8TJ") : QStringLiteral("EdCase") + Code + QStringLiteral("J");
}

// Gives a cell that cannot be typed in, since a label takes no input. The binder is a parameter
// because the heading reads the recap record while the grid reads the editable one. Parent owns
// the label.
QLabel* Montre(QWidget* Parent, TFieldBinder& Liaison, const QString& Nom, const QString& Colonne)
{
    auto* l = new QLabel(Parent);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    Liaison.Bind(l, Colonne);
    return l;
}

// Typed counterpart of Montre. Nom must be unique in the window, because FocaliserSaisie finds the
// edit by it.
QLineEdit* Saisie(QWidget* Parent, TFieldBinder& Liaison, const QString& Nom, const QString& Colonne, const QString& Bulle)
{
    auto* e = new QLineEdit(Parent);
    e->setObjectName(Nom);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    e->setToolTip(Bulle);
    Liaison.Bind(e, Colonne);
    return e;
}

} // namespace

// MdDeclaTVA is dereferenced in the initialiser list, so the module must exist before the window
// does. The class declares the sources ahead of the binders, and that order counts: each binder is
// constructed from its source.
TFrmDeclaTVACA3_Forcer::TFrmDeclaTVACA3_Forcer(QWidget* parent)
    : QDialog(parent)
    , module_(*MdDeclaTVA)
    , source_(new TDataSource(this))
    , sourceRecap_(new TDataSource(this))
    , liaison_(new TFieldBinder(source_, this))
    , liaisonRecap_(new TFieldBinder(sourceRecap_, this))
{
    setObjectName(QStringLiteral("FrmDeclaTVACA3_Forcer"));
    setWindowTitle(S("Rapport récapitulatif des données - forcer les données"));
    // Qt deletes the object once it is closed, so the two pointers published just below would
    // dangle without the reset in the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmDeclaTVACA3_Forcer = this;
    module_.VueForcer = this;
    source_->SetDataSet(&module_.TblDeclaTVAForcer);
    sourceRecap_->SetDataSet(&module_.TblDeclaTVARecap);

    LblEntreprise = new QLabel(this);
    LblEntreprise->setObjectName(QStringLiteral("LblEntreprise"));
    LblRegimeTVA = new QLabel(this);
    LblRegimeTVA->setObjectName(QStringLiteral("LblRegimeTVA"));
    auto* entete = new QGridLayout;
    entete->addWidget(new QLabel(S("Déclaration de TVA"), this), 0, 0);
    entete->addWidget(LblEntreprise, 1, 0);
    auto* periode = new QHBoxLayout;
    periode->addWidget(Montre(this, *liaisonRecap_, QStringLiteral("LblDateDebut"), QStringLiteral("DATE_DEBUT")));
    periode->addWidget(new QLabel(QStringLiteral("-"), this));
    periode->addWidget(Montre(this, *liaisonRecap_, QStringLiteral("LblDateFin"), QStringLiteral("DATE_FIN")));
    periode->addStretch();
    entete->addLayout(periode, 2, 0);
    entete->addWidget(new QLabel(QStringLiteral("CA3"), this), 0, 1);
    entete->addWidget(new QLabel(S("Régime de TVA :"), this), 1, 1);
    entete->addWidget(LblRegimeTVA, 1, 2);
    entete->addWidget(new QLabel(S("Date de déclaration :"), this), 2, 1);
    entete->addWidget(Montre(this, *liaisonRecap_, QStringLiteral("LblDateDeclaration"), QStringLiteral("DATE_DECLARATION")), 2, 2);
    entete->addWidget(new QLabel(S("Rapport récapitulatif TVA"), this), 3, 0);
    entete->addWidget(new QLabel(S("Périodicité"), this), 4, 0);
    entete->addWidget(Montre(this, *liaisonRecap_, QStringLiteral("LblPeriodicite"), QStringLiteral("PERIODICITE")), 4, 1);

    auto* cases = new QWidget(this);
    auto* grille = new QGridLayout(cases);
    grille->addWidget(new QLabel(S("Calculé"), cases), 0, 1);
    grille->addWidget(new QLabel(QStringLiteral("Ajustement"), cases), 0, 2);
    grille->addWidget(new QLabel(S("A déclarer"), cases), 0, 3);
    // Row 0 holds the column headings, so the first entry of the table lands on row 1.
    int rang = 1;
    for (const TLigneForcee& ligne : Lignes) {
        const QString code = QString::fromLatin1(ligne.Code);
        const QString colonne = QStringLiteral("CASE_") + code;
        auto* libelle = new QLabel(QString::fromUtf8(ligne.Libelle) + QStringLiteral(" ") + QString(20, QLatin1Char('.')), cases);
        libelle->setWordWrap(true);
        grille->addWidget(libelle, rang, 0);
        const QString bulle = S("Saisir le montant");
        // Fills the computed and adjustment cells only. Box 01 gets the edits EdCase01 and
        // EdCase01J, box 27 the labels LblCase27 and LblCase27J, and box 16 nothing, which leaves
        // its two cells empty.
        switch (ligne.Colonnes) {
        case TColonnes::Saisies:
            grille->addWidget(Saisie(cases, *liaison_, QStringLiteral("EdCase") + code, colonne, bulle), rang, 1);
            grille->addWidget(Saisie(cases, *liaison_, NomAjustement(code), colonne + QStringLiteral("J"), bulle), rang, 2);
            break;
        case TColonnes::Affichees:
            grille->addWidget(Montre(cases, *liaison_, QStringLiteral("LblCase") + code, colonne), rang, 1);
            grille->addWidget(
                Montre(cases, *liaison_, QStringLiteral("LblCase") + code + QStringLiteral("J"), colonne + QStringLiteral("J")), rang, 2);
            break;
        case TColonnes::Declaree:
            break;
        }
        // Box 26 is the one row whose declared cell is typed, bound to CASE_26A. Its edit is
        // called EdCase26, without the A; that name is free because the row is marked Declaree and
        // so gets no computed edit. Switching the row to Saisies would create two controls with
        // the same name.
        if (code == QStringLiteral("26"))
            grille->addWidget(Saisie(cases, *liaison_, QStringLiteral("EdCase26"), QStringLiteral("CASE_26A"),
                                  S("Saisir le montant du remboursement de crédit de TVA demandé")),
                rang, 3);
        else
            grille->addWidget(
                Montre(cases, *liaison_, QStringLiteral("LblCase") + code + QStringLiteral("A"), colonne + QStringLiteral("A")), rang, 3);
        ++rang;
    }
    grille->setColumnStretch(0, 1);
    // Only the rows scroll; the heading and the buttons stay in place. With a resizable widget the
    // grid follows the width of the window, and column 0, the only one with a stretch, takes the
    // extra space.
    auto* defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setWidget(cases);

    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, S("Valider les modifcations apportées"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, S("Annuler votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnEnregistrerClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnAnnulerClick(); }); });
    // Closing goes straight to reject, without the question that BtnAnnulerClick asks and without
    // cancelling the records here.
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnEnregistrer);
    bas->addWidget(BtnAnnuler);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addWidget(defilement, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {900, 600});
}

// Each pointer is cleared only if it still designates this window: a second instance may have
// registered itself in the meantime, and its registration must survive the end of the first one.
TFrmDeclaTVACA3_Forcer::~TFrmDeclaTVACA3_Forcer()
{
    if (module_.VueForcer == this)
        module_.VueForcer = nullptr;
    if (FrmDeclaTVACA3_Forcer == this)
        FrmDeclaTVACA3_Forcer = nullptr;
}

void TFrmDeclaTVACA3_Forcer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the value E shows Encaissement; any other value, or absent settings, shows Débit. The
    // text is set here and not in the constructor, so it is read again each time the window is
    // shown.
    LblRegimeTVA->setText(ParamGeneraux && ParamGeneraux->WGestionTVA() == QStringLiteral("E") ? QStringLiteral("Encaissement") : S("Débit"));
    LblEntreprise->setText(QStringLiteral("Entreprise : ") + (Entreprise ? Entreprise->WEntRaisoc() : QString()));
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // The record is put in edit as soon as the window appears, so the bound edits can be typed in
    // at once.
    ExecuterCommande([this] { MettreEnEdition(module_.TblDeclaTVAForcer); });
}

// Takes the object name of a control, such as EdCase8TJ for the adjustment of box 08T. An unknown
// name is ignored, so a misspelt one moves no focus and raises no error.
void TFrmDeclaTVACA3_Forcer::FocaliserSaisie(const QString& NomControle)
{
    if (auto* controle = findChild<QWidget*>(NomControle))
        FocusControle(controle);
}

void TFrmDeclaTVACA3_Forcer::BtnEnregistrerClick()
{
    // The typed text must reach the record before the Post. When the binder reports a failure,
    // nothing is posted and the window stays open with the entries still on screen.
    if (!liaison_->UpdateRecord())
        return;
    // Editing is requested again so that the Post does not depend on the state left by showEvent
    // or by an earlier attempt to save.
    MettreEnEdition(module_.TblDeclaTVAForcer);
    module_.TblDeclaTVAForcer.Post();
    // Shown only once Post has returned, so the user is not told of a save that was interrupted.
    // The window is accepted after the message is dismissed.
    MessageDlgInfo(S("Vos modifications ont été enregistrées, attention si vous avez modifié des données sur les CASE 08 à 32, vous devez mettre "
                     "à jour la comptabilité via la saisie d'écritures comptables."));
    accept();
}

// Answering no leaves the entries as they are. Otherwise the list row is cancelled together with
// the forced record, because a save concerns both, and the window then closes as rejected.
void TFrmDeclaTVACA3_Forcer::BtnAnnulerClick()
{
    if (!MessageDlgInfoAsk(S("Etes-vous certain de vouloir annuler vos modifications ?"), QString()))
        return;
    Annuler({&module_.TblListeDeclaTVA, &module_.TblDeclaTVAForcer});
    reject();
}
