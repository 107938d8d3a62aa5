/*
 * Shows the sales of one article in a modal window, and a second modal window for one of its
 * lines. DetailVentesArticle has MdArticles work out the totals, then stops with a message if
 * CdsDetailVente is empty. Both windows read that shared dataset: the first through a grid and a
 * navigator, the second straight from its fields when it is built. The totals are passed in by
 * value and written once into labels, so they stay as they were at opening.
 */
#include "FDetailVente.h"

#include "BoutonVerre.h"
#include "CreerControle.h"
#include "DataSetModel.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The three sections serve positive, negative and zero values, so a zero shows as a dash in both
// formats and not as 0.00.
const QString FormatQuantite = QStringLiteral("### ##0.00;-### ##0.00;-");
const QString FormatEuros = QStringLiteral("### ##0.00 €;-### ##0.00 €;-");

QLabel* Valeur(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* label = CreerControle<QLabel>(Parent, Nom);
    label->setText(Texte);
    return label;
}

// "Aucune", "€uros" or "Pourcentage" for the kind, the amount after "Soit" only for a percentage.
QWidget* Remise(QWidget* Parent, QFormLayout* Forme, const char* Titre, const char* NomType, const QString& Type, double Taux, double Montant,
    QLabel*& LibelleType, QWidget*& PanneauMontant)
{
    auto* ligne = new QWidget(Parent);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    // "A" and "M" are the two codes tested; anything else, an empty type included, is labelled
    // "Pourcentage". The label comes back through the reference so that the caller can keep it in
    // its own member.
    LibelleType = Valeur(ligne, NomType,
        Type == QStringLiteral("A")       ? QStringLiteral("Aucune")
            : Type == QStringLiteral("M") ? QStringLiteral("€uros")
                                          : QStringLiteral("Pourcentage"));
    rangee->addWidget(LibelleType);
    // The rate is written for each kind, even "Aucune", where a rate of 0 gives the dash of
    // FormatQuantite.
    rangee->addWidget(new QLabel(FormatFloat(FormatQuantite, Taux), ligne));
    PanneauMontant = new QWidget(ligne);
    auto* montant = new QHBoxLayout(PanneauMontant);
    montant->setContentsMargins(0, 0, 0, 0);
    montant->addWidget(new QLabel(QStringLiteral("Soit"), PanneauMontant));
    montant->addWidget(new QLabel(FormatFloat(FormatQuantite, Montant), PanneauMontant));
    montant->addWidget(new QLabel(QStringLiteral("€"), PanneauMontant));
    rangee->addWidget(PanneauMontant);
    // Follows the same test as the label: with a rate of 10 and an amount of 5, a percentage reads
    // 10, "Soit", 5, "€", while "M" stops after the 10. A new type code has to be handled in both
    // places.
    PanneauMontant->setVisible(Type != QStringLiteral("A") && Type != QStringLiteral("M"));
    Forme->addRow(QString::fromUtf8(Titre), ligne);
    return ligne;
}

} // namespace

TFrmDetailVente::TFrmDetailVente(QWidget* Parent, const TMdArticles::TTotauxVentes& Totaux, const QString& Code, const QString& Libelle)
    : QDialog(Parent)
    , code_(Code)
    , libelle_(Libelle)
{
    setObjectName(QStringLiteral("FrmDetailVente"));
    setWindowTitle(QStringLiteral("Détail des ventes de l'article ") + Code + QStringLiteral(" - ") + Libelle);
    setAttribute(Qt::WA_DeleteOnClose);
    // The global points at the latest window built; the destructor takes it back.
    FrmDetailVente = this;
    TClientDataSet& lignes = MdArticles->CdsDetailVente;
    auto* modele = new DataSetModel(&lignes, this);
    // Field names first, then the titles in the same order: the fifth field, ART_QTE, is headed by
    // the fifth title, "Quantité". A column added to one list needs its counterpart at the same
    // place in the other.
    modele->SetColumns(
        {QStringLiteral("DF_DATE"), QStringLiteral("DF_NUM"), QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("ART_QTE"),
            QStringLiteral("ART_PU"), QStringLiteral("MNT_REMISE"), QStringLiteral("MNT_ESCOMPTE"), QStringLiteral("MNT_LIG")},
        {QStringLiteral("Date"), QStringLiteral("N°"), QStringLiteral("Code Client"), QStringLiteral("Raison Sociale"), QStringLiteral("Quantité"),
            QStringLiteral("P.U. HT"), QStringLiteral("Remise"), QStringLiteral("Escompte"), QStringLiteral("Montant HT")});
    DbgListe = new TGrille(QStringLiteral("DbgListe"), &lignes, modele, this);
    Navigation = new TNavigation(&lignes, this);
    LblArticle = Valeur(this, "LblArticle", QStringLiteral("ARTICLE : ") + Code + QStringLiteral(" - ") + Libelle);
    LblQteVendue = Valeur(this, "LblQteVendue", FormatFloat(FormatQuantite, Totaux.QteVendue));
    LblTotalVente = Valeur(this, "LblTotalVente", FormatFloat(FormatEuros, Totaux.TotalVente));
    LblPrixMoyen = Valeur(this, "LblPrixMoyen", FormatFloat(FormatEuros, Totaux.PrixMoyen));
    LblNbFactures = Valeur(this, "LblNbFactures", QString::number(Totaux.NbFactures));
    LblNbAvoirs = Valeur(this, "LblNbAvoirs", QString::number(Totaux.NbAvoirs));
    BtnDetail = BoutonVerre(this, QStringLiteral("BtnDetail"), QStringLiteral("Détail"), GrisRepos, GrisSurvol, QStringLiteral("Détail de la ligne"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnDetail, &QPushButton::clicked, this, [this] {
        // With WA_DeleteOnClose set, exec() deletes the dialog before it returns. The QPointer is
        // then null and the delete below does nothing, where a plain pointer would be freed twice.
        // The line window receives only the code and label; the sale itself comes from the
        // dataset.
        const QPointer<TFrmDetailVenteArticle> ligne = new TFrmDetailVenteArticle(this, code_, libelle_);
        ligne->exec();
        delete ligne.data();
    });

    auto* totaux = new QFormLayout;
    totaux->addRow(QStringLiteral("Quantité vendue"), LblQteVendue);
    totaux->addRow(QStringLiteral("Total des ventes"), LblTotalVente);
    totaux->addRow(QStringLiteral("Prix moyen HT"), LblPrixMoyen);
    totaux->addRow(QStringLiteral("Nombre de factures"), LblNbFactures);
    totaux->addRow(QStringLiteral("Nombre d'avoirs"), LblNbAvoirs);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnDetail);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblArticle);
    page->addWidget(DbgListe);
    page->addLayout(totaux);
    page->addLayout(bas);
    TaillerFenetre(*this, {900, 560});
    Navigation->MajNavigation();
}

TFrmDetailVente::~TFrmDetailVente()
{
    // Clears the global only if it still designates this window, so that closing an older one does
    // not lose a newer one.
    if (FrmDetailVente == this)
        FrmDetailVente = nullptr;
}

TFrmDetailVenteArticle::TFrmDetailVenteArticle(QWidget* Parent, const QString& Code, const QString& Libelle)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrmDetailVenteArticle"));
    setWindowTitle(QStringLiteral("Détail de la vente de cet article"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No line is passed in: the fields are those of the record on which CdsDetailVente stands,
    // hence the line must be chosen before this window is built. Moving the dataset afterwards
    // changes nothing here, as the texts are already made.
    const TClientDataSet& ligne = MdArticles->CdsDetailVente;
    const auto nombre = [&](const char* Nom) { return FormatFloat(FormatQuantite, Champ(ligne, Nom).AsFloat()); };
    auto* forme = new QFormLayout;
    forme->addRow(QStringLiteral("Article"), Valeur(this, "LblArticle", Code + QStringLiteral(" - ") + Libelle));
    forme->addRow(QStringLiteral("Facture N°"), Valeur(this, "LblNumero", Champ(ligne, "DF_NUM").AsString()));
    forme->addRow(QStringLiteral("Client"), Valeur(this, "LblClient", Champ(ligne, "CLI_RAISOC").AsString()));
    forme->addRow(QStringLiteral("Quantité"), Valeur(this, "LblQuantite", nombre("ART_QTE")));
    forme->addRow(QStringLiteral("Prix Unitaire HT"), Valeur(this, "LblPrixUnitaire", nombre("ART_PU")));
    // The row shows the discount's amount only for a percentage, whereas the row added after it
    // shows the amount whatever the kind. The invoice-wide discount below is laid out in the same
    // way from the DF_..._GLO fields.
    Remise(this, forme, "Type remise (ligne facture)", "LblTypeRemLig", Champ(ligne, "DF_TYPE_REM_LIG").AsString(),
        Champ(ligne, "DF_REMISE_LIG").AsFloat(), Champ(ligne, "DF_MNT_REMISE").AsFloat(), LblTypeRemLig, PnlMntRemLig);
    forme->addRow(QStringLiteral("Montant remise HT (ligne facture)"), Valeur(this, "LblMntRemLig", nombre("DF_MNT_REMISE")));
    Remise(this, forme, "Type remise (facture)", "LblTypeRemGlo", Champ(ligne, "DF_TYPE_REM_GLO").AsString(), Champ(ligne, "DF_REMISE_GLO").AsFloat(),
        Champ(ligne, "DF_MNT_REM_GLO").AsFloat(), LblTypeRemGlo, PnlMntRemGlo);
    forme->addRow(QStringLiteral("Montant remise HT (facture)"), Valeur(this, "LblMntRemGlo", nombre("DF_MNT_REM_GLO")));
    forme->addRow(QStringLiteral("Montant escompte HT accordée"), Valeur(this, "LblEscompte", nombre("MNT_ESCOMPTE")));
    forme->addRow(QStringLiteral("Montant Total HT"), Valeur(this, "LblMontant", nombre("MNT_LIG")));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer le fenêtre"));
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* page = new QVBoxLayout(this);
    page->addLayout(forme);
    page->addWidget(BtnFermer, 0, Qt::AlignRight);
}

void DetailVentesArticle(QWidget* Appelant, const QString& Code, const QString& Libelle)
{
    // Has to come before the emptiness test and the window, which both rely on the dataset for
    // this article.
    const TMdArticles::TTotauxVentes totaux = MdArticles->DetaillerVentes(Code);
    if (MdArticles->CdsDetailVente.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucune vente pour cet article"));
        return;
    }
    // Same ownership as for the line window: exec() normally frees the dialog, and the QPointer
    // turns the delete that follows into a no-op.
    const QPointer<TFrmDetailVente> detail = new TFrmDetailVente(Appelant, totaux, Code, Libelle);
    detail->exec();
    delete detail.data();
}
