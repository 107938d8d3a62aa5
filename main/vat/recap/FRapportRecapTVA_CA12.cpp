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
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char* const ProprieteChamp = "champRapport";

const QString BulleImputation = QStringLiteral(
    "Sur cette ligne, vous devez indiquer le montant du crédit que vous avez imputé sur un ou des acomptes de l’exercice, ainsi que les excédents "
    "de déclaration signalés par un avis d’avoir 3314 K ou constaté par vous-même");

// The titles over the two amount columns from that line on.
struct TColonnes {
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
    source_->SetDataSet(&Module().CdsRapportTVA);

    Entete = new TEntetePeriode(QStringLiteral("Rapport récapitulatif de TVA"), Module(), this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    BtnFermer->setAutoDefault(false);

    auto* corps = new QWidget(this);
    auto* grille = new QGridLayout(corps);
    int rang = 0;
    const auto gras = [](QWidget* w) {
        QFont police = w->font();
        police.setBold(true);
        w->setFont(police);
    };
    const auto titresColonnes = [&](const TColonnes& Colonnes) {
        for (const auto& [colonne, texte] : {std::pair{2, Colonnes.Base}, std::pair{3, Colonnes.Taxe}}) {
            auto* titre = new QLabel(QString::fromUtf8(texte), corps);
            titre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gras(titre);
            grille->addWidget(titre, rang, colonne);
        }
    };
    titresColonnes(TitresColonnes[0]);
    ++rang;
    for (const TLigneRapportCA12& ligne : LignesRapportCA12()) {
        if (ligne.Genre == TGenreLigneCA12::Titre) {
            auto* titre = new QLabel(ligne.Libelle, corps);
            titre->setWordWrap(true);
            gras(titre);
            grille->addWidget(titre, rang, 0, 1, 2);
            for (const TColonnes& colonnes : TitresColonnes)
                if (ligne.Libelle == QString::fromUtf8(colonnes.Titre))
                    titresColonnes(colonnes);
            ++rang;
            continue;
        }
        auto* libelle = new QLabel(ligne.Libelle, corps);
        // The long captions wrap rather than push the amounts out of a small screen.
        libelle->setWordWrap(true);
        auto* points = new QLabel(QString(400, QLatin1Char('.')), corps);
        points->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (ligne.Genre == TGenreLigneCA12::Total)
            gras(libelle);
        grille->addWidget(libelle, rang, 0);
        grille->addWidget(points, rang, 1);
        for (const auto& [colonne, champ] : {std::pair{2, ligne.Base}, std::pair{3, ligne.Taxe}}) {
            if (champ.isEmpty())
                continue;
            QWidget* montant = nullptr;
            if (ligne.Genre == TGenreLigneCA12::Saisie) {
                auto* saisie = new QLineEdit(corps);
                saisie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                saisie->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*([,.][0-9]*)?")), saisie));
                if (champ == QStringLiteral("CASE_AE") || champ == QStringLiteral("CASE_AC2_B"))
                    saisie->setToolTip(BulleImputation);
                liens_->Bind(saisie, champ);
                connect(saisie, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
                Saisies.insert(champ, saisie);
                montant = saisie;
            } else {
                auto* texte = new QLabel(corps);
                texte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                texte->setStyleSheet(QStringLiteral("color: rgb(11, 65, 109);"));
                if (ligne.Genre == TGenreLigneCA12::Total)
                    gras(texte);
                else {
                    texte->setCursor(Qt::PointingHandCursor);
                    texte->setProperty(ProprieteChamp, champ);
                    texte->installEventFilter(this);
                }
                liens_->Bind(texte, champ);
                Montants.insert(champ, texte);
                montant = texte;
            }
            montant->setObjectName(NomControle(champ));
            montant->setMinimumWidth(110);
            grille->addWidget(montant, rang, colonne);
        }
        ++rang;
    }
    grille->setColumnStretch(0, 4);
    grille->setColumnStretch(1, 1);
    auto* defilant = new QScrollArea(this);
    defilant->setObjectName(QStringLiteral("ScbRapport"));
    defilant->setWidgetResizable(true);
    defilant->setWidget(corps);

    auto* pied = new QHBoxLayout;
    auto* aide = new QLabel(QStringLiteral("Cliquer sur le montant pour visualiser le détail de la rubirque"), this);
    QFont italique = aide->font();
    italique.setItalic(true);
    aide->setFont(italique);
    pied->addWidget(aide);
    pied->addStretch();
    pied->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Entete);
    page->addWidget(defilant, 1);
    page->addLayout(pied);
    TaillerFenetre(*this, {1000, 640});

    connect(Entete->BtnNouveau, &QPushButton::clicked, this, [this] {
        if (Entete->LireDates())
            ExecuterCommande([this] { CalculRapport(); });
    });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmRapportRecapTVA_CA12::~TFrmRapportRecapTVA_CA12()
{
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
    if (montree_)
        return;
    montree_ = true;
    ExecuterCommande([this] {
        Entete->Ouvrir();
        CalculRapport();
    });
}

void TFrmRapportRecapTVA_CA12::CalculRapport()
{
    Module().NouveauRapport();
    // What the build filled before a failure stays on screen.
    struct TAffichage {
        TFieldBinder* Liens;
        ~TAffichage() { Liens->Refresh(); }
    } affichage{liens_};
    Module().CalculRapport();
}

void TFrmRapportRecapTVA_CA12::DetailRubrique(const QString& Champ)
{
    if (!Entete->LireDates())
        return;
    ExecuterCommande([&] { AfficherDetailClic(Module().DetailRubrique(Champ), this, Module().CdsDetailRubrique); });
}

bool TFrmRapportRecapTVA_CA12::eventFilter(QObject* Objet, QEvent* Evenement)
{
    if (Evenement->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(Evenement)->button() == Qt::LeftButton) {
        const QString champ = Objet->property(ProprieteChamp).toString();
        if (!champ.isEmpty()) {
            DetailRubrique(champ);
            return true;
        }
    }
    return QDialog::eventFilter(Objet, Evenement);
}
