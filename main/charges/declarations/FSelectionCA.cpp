/*
 * Turns a chosen period into a list of monthly turnover and shows it with its totals. On
 * validation the period dialog empties the module's CdsChrgImp, has CalculerCAPeriode fill it and
 * opens TFrmResultatCA on that same dataset, then closes once the result window returns. The
 * result window owns no rows: it reads the module of the period dialog, which is its parent, and
 * must not outlive it.
 */
#include "FSelectionCA.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "MCharges.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

TFrmSelectionCA::TFrmSelectionCA(QWidget* parent)
    : TFrmSelection(parent)
    , Md(new TMdCharges(this))
{
    setObjectName(QStringLiteral("FrmSelectionCA"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmSelectionCA = this;
    MdCharges = Md;
    LblTitre->setText(QStringLiteral("Sélection de la période de visualisation <B>du chiffre d'affaire</B>"));
    EdDateDebut->setToolTip(QStringLiteral("Sélection la date de début de période"));
}

TFrmSelectionCA::~TFrmSelectionCA()
{
    // Cleared just when it still points here, so that a newer dialog keeps its entry.
    if (FrmSelectionCA == this)
        FrmSelectionCA = nullptr;
}

void TFrmSelectionCA::BtnOuiClick()
{
    ExecuterCommande([this] {
        // An invalid period leaves the dialog open and the rows of the last calculation untouched.
        if (!PeriodeValide())
            return;
        const QDate d1 = DateDebut(), d2 = DateFin();
        // CalculerCAPeriode appends to an open dataset. This call opens it the first time and
        // afterwards removes the old rows, which would otherwise be counted twice in the totals.
        Md->ViderLignes();
        Md->CalculerCAPeriode(d1, d2);
        auto* resultat = new TFrmResultatCA(Md, d1, d2, this);
        // exec() blocks until the result window closes and, with WA_DeleteOnClose, destroys it
        // before returning, so resultat may not be used afterwards. The period dialog and its
        // module stay alive meanwhile, as accept() comes last.
        resultat->exec();
        accept();
    });
}

// Expects rows already calculated in Md, which it keeps without owning. The two dates serve the
// title alone; the rows cover whole months, even where the dates start or end within one.
TFrmResultatCA::TFrmResultatCA(TMdCharges* Md, const QDate& D1, const QDate& D2, QWidget* parent)
    : QDialog(parent)
    , md_(Md)
    , d1_(D1)
    , d2_(D2)
{
    setObjectName(QStringLiteral("FrmResultatCA"));
    setAttribute(Qt::WA_DeleteOnClose);
    TClientDataSet& lignes = Md->CdsChrgImp;
    for (const char* montant : {"MNT_TOT_BIENS_R", "MNT_TOT_SERV_R", "MNT_TOTAL_CA"})
        FormaterChamp(Champ(lignes, montant), QStringLiteral("### ##0.00;-### ##0.00;0.00"), QStringLiteral("0.00"));
    auto* modele = new DataSetModel(&lignes, this);
    modele->SetColumns(
        {QStringLiteral("MOIS_ANNEE"), QStringLiteral("MNT_TOT_BIENS_R"), QStringLiteral("MNT_TOT_SERV_R"), QStringLiteral("MNT_TOTAL_CA")},
        {QStringLiteral("Mois/Année"), QStringLiteral("Biens"), QStringLiteral("Services"), QStringLiteral("Total")});
    DbgModePaiement = new TGrille(QStringLiteral("DbgModePaiement"), &lignes, modele, this);
    Navigation = new TNavigation(&lignes, this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgModePaiement, &QTableView::clicked, this, &TFrmResultatCA::MajBoutonsNavigation);
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmResultatCA::MajBoutonsNavigation);

    auto* totaux = new QGroupBox(QStringLiteral("Totaux"), this);
    auto* formulaire = new QFormLayout(totaux);
    // Adds one line to the totals box and returns its value label, left empty until showEvent
    // fills it. The layout hands the label over to the group box.
    const auto total = [this, formulaire](const char* Nom, const QString& Libelle) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(Nom));
        formulaire->addRow(Libelle, l);
        return l;
    };
    LblTotBiens = total("LblTotBiens", QStringLiteral("Biens"));
    LblTotServ = total("LblTotServ", QStringLiteral("Services"));
    LblTotal = total("LblTotal", QStringLiteral("Total"));
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgModePaiement, 1);
    page->addWidget(totaux);
    page->addLayout(bas);
    TaillerFenetre(*this, {560, 460});
}

void TFrmResultatCA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(QStringLiteral("Chiffres d'affaires sur la période du ") + d1_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" au ")
        + d2_.toString(QStringLiteral("dd/MM/yyyy")));
    TClientDataSet& l = md_->CdsChrgImp;
    double biens = 0, services = 0;
    // The totals are summed from the rows on display, so they agree with the columns above them.
    // The loop moves the cursor the grid shares, hence the return to the first row afterwards.
    for (l.First(); !l.Eof(); l.Next()) {
        biens += Champ(l, "MNT_TOT_BIENS_R").AsFloat();
        services += Champ(l, "MNT_TOT_SERV_R").AsFloat();
    }
    l.First();
    const QString format = QStringLiteral("### ##0.00;-### ##0.00;0.00");
    // Rounding to two decimals removes the binary remainder of the additions; trimming drops the
    // blank that the thousands separator of the mask can leave before a small amount.
    LblTotBiens->setText(FormatFloat(format, arrondi(biens, 2)).trimmed());
    LblTotServ->setText(FormatFloat(format, arrondi(services, 2)).trimmed());
    LblTotal->setText(FormatFloat(format, arrondi(biens + services, 2)).trimmed());
    MajBoutonsNavigation();
}

void TFrmResultatCA::MajBoutonsNavigation()
{
    // On the first row, and on an empty list, first and previous are off, next and last on.
    const TClientDataSet& l = md_->CdsChrgImp;
    const bool premier = l.IsEmpty() || l.RecNo() <= 1;
    // The last test makes a single row behave as a first row: at row 1 of 1 next and last stay on.
    // At row 3 of 3 they go off, and at row 2 of 3 all four are on.
    const bool dernier = !l.IsEmpty() && l.RecNo() >= l.RecordCount() && !premier;
    Navigation->BtnFirst->setEnabled(!premier);
    Navigation->BtnPrec->setEnabled(!premier);
    Navigation->BtnSuiv->setEnabled(!dernier);
    Navigation->BtnLast->setEnabled(!dernier);
}
