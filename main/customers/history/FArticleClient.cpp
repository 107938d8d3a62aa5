/*
 * Shows what one customer bought, a row per article, with fees and document counts underneath.
 * CalculerArticlesClient has the module fill its two datasets first, then opens the window modally
 * on them. The constructor binds the grid and navigation to the article rows and leaves the
 * figures blank; showEvent fills these from the separate one-row summary. The window keeps a
 * reference to the module, which must outlive it.
 */
#include "FArticleClient.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "MHistoriqueClient.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using donnees::S;

TFrmArticleClient::TFrmArticleClient(TMdHistoriqueClient& Module, QWidget* parent)
    : QDialog(parent)
    , Module(Module)
{
    setObjectName(QStringLiteral("FrmArticleClient"));
    setWindowTitle(QStringLiteral("Stat. achat"));

    TClientDataSet& articles = Module.CdsArticleClient;
    // Field and title stand in pairs, so a column is added, moved or removed in one place. Two
    // columns share the title "Montant": MNT_BRUT before the discounts and DF_MNT_TOT after them
    // in the row.
    const std::pair<const char*, const char*> colonnes[] = {{"ART_CODE", "Article"}, {"ART_LIBCOURT", "Libellé"}, {"ART_QTE", "Quantité"},
        {"MNT_BRUT", "Montant"}, {"ART_REMISE", "Rem. Ligne"}, {"MNT_REMISE_GLO", "Rem. Facture"}, {"MNT_ESCOMPTE", "Escompte"},
        {"DF_MNT_TOT", "Montant"}, {"NOMBRE_FACT", "Nbre Facture"}, {"NOMBRE_AVOIR", "Nbre Avoir"}};
    QStringList champs, titres;
    for (const auto& [champ, titre] : colonnes) {
        champs << QString::fromLatin1(champ);
        titres << S(titre);
    }
    auto* modele = new DataSetModel(&articles, this);
    modele->SetColumns(champs, titres);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), &articles, modele, this);
    DbgListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgListe->DimensionnerColonnes();
    Navigation = new TNavigation(&articles, this);
    Navigation->SelonBornes = true;

    // Adds a caption in column 0 and an empty right-aligned value in column 1, and returns the
    // value label so that showEvent can fill it.
    const auto figure = [this](const char* Nom, const char* Libelle, QGridLayout* Grille, int Ligne) {
        Grille->addWidget(new QLabel(S(Libelle), this), Ligne, 0);
        auto* valeur = new QLabel(this);
        valeur->setObjectName(QString::fromLatin1(Nom));
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grille->addWidget(valeur, Ligne, 1);
        return valeur;
    };
    auto* figures = new QGridLayout;
    LblFraisPort = figure("LblFraisPort", "Frais de port", figures, 0);
    LblFraisDossier = figure("LblFraisDossier", "Frais de dossier", figures, 1);
    LblNbFactures = figure("LblNbFactures", "Nombre de factures", figures, 2);
    LblNbAvoirs = figure("LblNbAvoirs", "Nombre d'avoirs", figures, 3);
    LblPanierMoyen = new QLabel(QStringLiteral("Panier moyen"), this);
    LblPanierMoyen->setObjectName(QStringLiteral("LblPanierMoyen"));
    LblPanierMoyen->hide();

    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addLayout(figures);
    bas->addWidget(LblPanierMoyen);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgListe, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {980, 520});
}

// The summary is read at each showing, not at construction. If it is closed or empty the four
// labels are cleared, because there is no row to read a field from.
void TFrmArticleClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TClientDataSet& resume = Module.CdsArticleClientFFE;
    const bool ligne = resume.Active() && !resume.IsEmpty();
    const std::pair<QLabel*, const char*> figures[]
        = {{LblFraisPort, "MNT_FDP"}, {LblFraisDossier, "MNT_FDD"}, {LblNbFactures, "NBR_FACT"}, {LblNbAvoirs, "NBR_AVOIR"}};
    for (const auto& [label, champ] : figures)
        label->setText(ligne ? donnees::Champ(resume, champ).DisplayText() : QString());
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // Done last, once the window is shown, to bring the navigation buttons in line with the
    // current article row.
    Navigation->MajNavigation();
}

void CalculerArticlesClient(QWidget* Proprietaire, TMdHistoriqueClient& Module)
{
    // A false result means there is nothing to show, so no window is created.
    if (!Module.CalculerArticlesClient())
        return;
    // The window lives on the stack: exec returns when it closes, and it is then destroyed with
    // its child widgets.
    TFrmArticleClient fenetre(Module, Proprietaire);
    fenetre.exec();
}
