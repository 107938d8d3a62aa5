/*
 * Shows the yearly sales already computed in MdArticles->CdsArtVentesAnn, one measure at a time.
 * StatistiquesMensuelles is the way in: it has the module compute the figures, then runs the
 * window. Choosing a measure changes which columns the grid displays, not the data, so nothing is
 * computed again. The chosen button's id doubles as the TMesureVentes value, for display and
 * export alike.
 */
#include "FArtVentesAnn.h"

#include "BoutonVerre.h"
#include "CreerControle.h"
#include "DataSetModel.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

const char* const mois[] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Sept.", "Oct.", "Nov.", "Déc."};
// Indexed by TMesureVentes, so the order must follow that enumeration and the radio buttons.
const char* const titres[] = {"Quantités annuelles vendues par articles", "Montant annuels vendus par articles", "Panier moyen par articles"};

} // namespace

TFrmArtVentesAnn::TFrmArtVentesAnn(QWidget* Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrmArtVentesAnn"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmArtVentesAnn = this;
    TClientDataSet& ventes = MdArticles->CdsArtVentesAnn;
    LblLibelle = CreerControle<QLabel>(this, "LblLibelle");
    RgAffichage = CreerControle<QGroupBox>(this, "RgAffichage");
    ChoixAffichage = new QButtonGroup(this);
    auto* choix = new QHBoxLayout(RgAffichage);
    for (const char* libelle : {"Quantité", "Montant des ventes HT", "Panier moyen"}) {
        auto* bouton = new QRadioButton(QString::fromUtf8(libelle), RgAffichage);
        // The group's size before the addition serves as the id: 0 for the quantities, 1 for the
        // amounts, 2 for the average. Each id is later cast to TMesureVentes, so the order of the
        // captions matters.
        ChoixAffichage->addButton(bouton, ChoixAffichage->buttons().size());
        choix->addWidget(bouton);
    }
    // Checking a button from code doesn't emit idClicked, hence the explicit call to Afficher at
    // the end of the constructor.
    ChoixAffichage->button(0)->setChecked(true);
    modele_ = new DataSetModel(&ventes, this);
    DbgVentes = new TGrille(QStringLiteral("DbgVentes"), &ventes, modele_, this);
    Navigation = new TNavigation(&ventes, this);
    Navigation->ApresMouvement = [this] { MajBoutonsNavigation(); };
    BtnExport = BoutonVerre(this, QStringLiteral("BtnExport"), QStringLiteral("Export Excel"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(ChoixAffichage, &QButtonGroup::idClicked, this, [this](int Id) { Afficher(TMdArticles::TMesureVentes(Id)); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { ExporterVentes(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgVentes, &QTableView::clicked, this, &TFrmArtVentesAnn::MajBoutonsNavigation);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnExport);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(RgAffichage);
    page->addWidget(LblLibelle);
    page->addWidget(DbgVentes);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 560});
    Afficher(TMdArticles::Quantites);
    MajBoutonsNavigation();
}

TFrmArtVentesAnn::~TFrmArtVentesAnn()
{
    if (FrmArtVentesAnn == this)
        FrmArtVentesAnn = nullptr;
}

void TFrmArtVentesAnn::Afficher(TMdArticles::TMesureVentes Mesure)
{
    QStringList champs{QStringLiteral("ART_CODE")}, entetes{QStringLiteral("Article")};
    // Columns 1 to 12 are the months, 13 the total and 14 the average. Column 3, for example,
    // takes its heading from mois[2], "Mars".
    for (int colonne = 1; colonne <= 14; ++colonne) {
        champs << TMdArticles::ChampVentes(Mesure, colonne);
        entetes << (colonne <= 12 ? QString::fromUtf8(mois[colonne - 1]) : colonne == 13 ? QStringLiteral("Cumul") : QStringLiteral("Moyenne"));
    }
    modele_->SetColumns(champs, entetes);
    setWindowTitle(QString::fromUtf8(titres[Mesure]));
}

void TFrmArtVentesAnn::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
    const TClientDataSet& ventes = MdArticles->CdsArtVentesAnn;
    // The caption names the article of the current row, so this must run after each move in the
    // grid. An empty result blanks it and disables the export.
    LblLibelle->setText(ventes.IsEmpty() ? QString() : Champ(ventes, "ART_LIBCOURT").AsString());
    BtnExport->setEnabled(!ventes.IsEmpty());
}

void TFrmArtVentesAnn::ExporterVentes()
{
    MdArticles->ExporterVentesAnnuelles(TMdArticles::TMesureVentes(ChoixAffichage->checkedId()));
}

void StatistiquesMensuelles(QWidget* Appelant)
{
    const int annee = DebutExerciceCourant.year();
    const int mois = TMdArticles::MoisStatistiques(annee, Aujourdhui());
    // Month 0 means there is no period to compute, so the function stops before touching the data.
    if (mois == 0) {
        MessageDlgErreur(
            QStringLiteral("Calcul des statistiques mensuelles impossible, la date de début de l'exercice en cours est supérieur à la date du jour"));
        return;
    }
    {
        // The inner braces end the wait window's life before the result window opens.
        const TAttente attente(QStringLiteral("Calcul des statistiques...."));
        MdArticles->CalculerVentesAnnuelles(annee, mois);
    }
    // The window deletes itself on closing, and the QPointer then turns null, which makes the
    // delete below harmless. If it were still alive, that delete would remove it.
    const QPointer<TFrmArtVentesAnn> fenetre = new TFrmArtVentesAnn(Appelant);
    fenetre->exec();
    delete fenetre.data();
}
