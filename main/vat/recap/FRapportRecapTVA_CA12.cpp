/*
 * Shows the annual VAT return, where some amounts are computed and others are typed, all bound to
 * the module's single record. The constructor walks the shared list of report lines and turns each
 * into a heading, a label or an edit box, changing the column titles on the way. The header checks
 * the dates and hands them over before a report or a drill-down. Since the binder links the
 * controls to the record, showing a computed report is just a refresh of the binder.
 */
#include "FRapportRecapTVA_CA12.h"

#include "AfficherDetail.h"
#include "BoutonVerre.h"
#include "DataSource.h"
#include "FEntetePeriode.h"
#include "FieldBinder.h"
#include "LignesRapportCA12.h"
#include "MRapportRecapTVACA12.h"
#include "Messages.h"
#include "ModuleFenetre.h"
#include "PageRapport.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString BulleImputation = QStringLiteral(
    "Sur cette ligne, vous devez indiquer le montant du crédit que vous avez imputé sur un ou des acomptes de l’exercice, ainsi que les excédents "
    "de déclaration signalés par un avis d’avoir 3314 K ou constaté par vous-même");

// The titles over the two amount columns from that line on.
struct TColonnes {
    // Compared with the text of the heading lines, so it must match their wording exactly; the
    // first entry, with an empty title, serves the top of the page. An empty Base or Taxe leaves
    // that column untitled.
    const char* Titre;
    const char* Base;
    const char* Taxe;
};
const TColonnes TitresColonnes[] = {
    {"", "Base HT", "Taxe due"},
    {"TVA DEDUCTIBLE", "", "Taxe déductible"},
    {"TVA NETTE", "", "Taxe"},
    {"DECOMPTE DES TAXES ET ASSIMILEES", "", "Taxe brute"},
};

QString NomControle(const QString& Champ)
{
    // Drops the five characters of "CASE_", so "CASE_AC2_B" becomes "EdCaseAC2_B". The field must
    // start with that prefix.
    return QStringLiteral("EdCase") + Champ.mid(5);
}

} // namespace

TFrmRapportRecapTVA_CA12::TFrmRapportRecapTVA_CA12(QWidget* parent)
    : QDialog(parent)
    , module_(std::make_unique<TModuleFenetre<TMdRapportRecapTVACA12>>(MdRapportRecapTVACA12, this))
    , source_(new TDataSource(this))
    , liens_(new TFieldBinder(source_, this))
{
    setObjectName(QStringLiteral("FrmRapportRecapTVA_CA12"));
    setWindowTitle(QStringLiteral("Rapport récapitulatif TVA CA 12"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmRapportRecapTVA_CA12 = this;
    // The module was created in the initialiser list, so its record can be attached here, ahead of
    // the bindings made in the loop.
    source_->SetDataSet(&Module().CdsRapportTVA);

    Entete = new TEntetePeriode(QStringLiteral("Rapport récapitulatif de TVA"), Module(), this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    // Buttons in a QDialog are auto-default, so Enter in an amount box could press "Fermer" and
    // close the window; here Enter moves to the next control instead.
    BtnFermer->setAutoDefault(false);

    auto* page = new TPageRapport(this, [this](const QString& Champ) { DetailRubrique(Champ); });
    QString premiereColonne;
    const auto titresColonnes = [page, &premiereColonne](const QString& Base, const QString& Taxe) {
        // Remembered so that the loop can tell when a line needs another title over the first
        // column.
        premiereColonne = Base;
        for (const auto& [colonne, texte] : {std::pair{0, Base}, std::pair{1, Taxe}}) {
            auto* titre = new QLabel(texte, page->Corps());
            titre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont gras = titre->font();
            gras.setBold(true);
            titre->setFont(gras);
            page->Placer(colonne, titre);
        }
    };
    // An empty heading gives the column titles a row of their own before the first report line.
    page->Titre(QString());
    const auto titresDe
        = [&titresColonnes](const TColonnes& Colonnes) { titresColonnes(QString::fromUtf8(Colonnes.Base), QString::fromUtf8(Colonnes.Taxe)); };
    titresDe(TitresColonnes[0]);
    for (const TLigneRapportCA12& ligne : LignesRapportCA12()) {
        if (ligne.Genre == TGenreLigneCA12::Titre) {
            page->Titre(ligne.Libelle);
            // "TVA NETTE" brings an empty first title and "Taxe" over the second column. A heading
            // found nowhere in the table leaves the titles as they are.
            for (const TColonnes& colonnes : TitresColonnes)
                if (ligne.Libelle == QString::fromUtf8(colonnes.Titre))
                    titresDe(colonnes);
            continue;
        }
        // Another tax's base or count changes the title of the first column.
        if (!ligne.Colonne.isEmpty() && ligne.Colonne != premiereColonne) {
            // Successive lines with the same Colonne get the title once, since titresColonnes
            // stores it; a line without Colonne leaves the current title in place.
            page->Titre(QString());
            titresColonnes(ligne.Colonne, QStringLiteral("Taxe brute"));
        }
        const bool total = ligne.Genre == TGenreLigneCA12::Total;
        page->Ligne(ligne.Libelle, total);
        // A line may fill one column, both or neither. CASE_16 has no base, so only column 1
        // receives a control.
        for (const auto& [colonne, champ] : {std::pair{0, ligne.Base}, std::pair{1, ligne.Taxe}}) {
            if (champ.isEmpty())
                continue;
            // Only Saisie lines get an edit box. The other kinds get a label, bold and without
            // click for a total, clickable otherwise.
            if (ligne.Genre != TGenreLigneCA12::Saisie) {
                QLabel* montant = page->Montant(colonne, NomControle(champ), champ, total, !total);
                liens_->Bind(montant, champ);
                Montants.insert(champ, montant);
                continue;
            }
            auto* saisie = new QLineEdit(page->Corps());
            saisie->setObjectName(NomControle(champ));
            saisie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Accepts "-1 234,50" and refuses a second separator as in "1,2,3". An empty box or a
            // lone minus also passes, so the text is not necessarily a number.
            saisie->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*([,.][0-9]*)?")), saisie));
            if (champ == QStringLiteral("CASE_AE") || champ == QStringLiteral("CASE_AC2_B"))
                saisie->setToolTip(BulleImputation);
            liens_->Bind(saisie, champ);
            connect(saisie, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
            Saisies.insert(champ, saisie);
            page->Placer(colonne, saisie);
        }
    }

    auto* pied = new QHBoxLayout;
    auto* aide = new QLabel(QStringLiteral("Cliquer sur le montant pour visualiser le détail de la rubirque"), this);
    QFont italique = aide->font();
    italique.setItalic(true);
    aide->setFont(italique);
    pied->addWidget(aide);
    pied->addStretch();
    pied->addWidget(BtnFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Entete);
    colonne->addWidget(page, 1);
    colonne->addLayout(pied);
    TaillerFenetre(*this, {1000, 640});

    connect(Entete->BtnNouveau, &QPushButton::clicked, this, [this] {
        // The outer test keeps a report from starting on refused dates; the record on screen is
        // then left alone.
        if (Entete->LireDates())
            ExecuterCommande([this] { CalculRapport(); });
    });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
}

TFrmRapportRecapTVA_CA12::~TFrmRapportRecapTVA_CA12()
{
    // Cleared only when no later window has taken over the pointer.
    if (FrmRapportRecapTVA_CA12 == this)
        FrmRapportRecapTVA_CA12 = nullptr;
}

TMdRapportRecapTVACA12& TFrmRapportRecapTVA_CA12::Module() const
{
    return **module_;
}

void TFrmRapportRecapTVA_CA12::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This runs at each show, so the computation is handed to the header as a callback instead of
    // being called directly.
    Entete->PremiereOuverture([this] { CalculRapport(); });
}

void TFrmRapportRecapTVA_CA12::CalculRapport()
{
    Module().NouveauRapport();
    // What the build filled before a failure stays on screen.
    struct TAffichage {
        TFieldBinder* Liens;
        // Runs on success and on failure alike, but not when NouveauRapport itself fails, because
        // the guard does not exist yet at that point.
        ~TAffichage() { Liens->Refresh(); }
    } affichage{liens_};
    Module().CalculRapport();
}

void TFrmRapportRecapTVA_CA12::DetailRubrique(const QString& Champ)
{
    // The dates are checked and passed on again, since the user may have retyped them after the
    // last report.
    if (!Entete->LireDates())
        return;
    ExecuterCommande([&] { AfficherDetailClic(Module().DetailRubrique(Champ), this, Module().CdsDetailRubrique); });
}
