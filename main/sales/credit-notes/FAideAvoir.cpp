/*
 * Shows one customer's credit notes in a window that only displays them, with the sums granted,
 * refunded and left to refund. It reuses the selection list form: the constructor gives it the
 * query, the columns and a display model, then takes away the means of choosing. A second query on
 * the same customer feeds the totals, which are filled in when the window is shown.
 */
#include "FAideAvoir.h"

#include "FormatNombre.h"
#include "Grille.h"
#include "QrSigma.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// The values follow the order of the columns given to TFrmListeSelection in the constructor; a
// column moved there must move here, or ColRbt would read another cell.
enum Colonne { ColFacture, ColAvoir, ColMontant, ColRembourse, ColReste, ColRbt };

// A missing amount counts as nothing, so that a note never refunded still shows what is left.
const QString SqlAvoirs = QStringLiteral(
    "Select DF_NUM, DF_AVOIR, Coalesce(MNT_AVOIR, 0) As MNT_AVOIR, Coalesce(MNT_REMBOURSE, 0) As MNT_REMBOURSE, "
    "Coalesce(MNT_AVOIR, 0) - Coalesce(MNT_REMBOURSE, 0) As RESTE, DF_RBT From CLI_AVOIR Where CLI_CODE = :CLI_CODE Order By DF_NUM, DF_AVOIR");

// A refunded credit note is struck through.
class TAffichageAvoirs : public QIdentityProxyModel {
public:
    // The font is asked for cell by cell, but the answer depends on the ColRbt cell of the same
    // row, so the whole row is struck through. That column is hidden in the grid yet can still be
    // read from the model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::FontRole && sourceModel()->index(index.row(), ColRbt).data(Qt::DisplayRole).toString() == QLatin1String("T")) {
            QFont police;
            police.setStrikeOut(true);
            return police;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QLabel* Total(QWidget* Parent, const char* Nom)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Nom));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(100);
    return label;
}

} // namespace

TFrmAideAvoirClient::TFrmAideAvoirClient(const QString& CliCode, QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmAideAvoirClient"), QStringLiteral("Visualisation des avoirs client"), SqlAvoirs,
        {
            {QStringLiteral("DF_NUM"), QStringLiteral("N° Facture/Acompte"), 130, ftString, 15},
            {QStringLiteral("DF_AVOIR"), QStringLiteral("N° Avoir"), 130, ftString, 15},
            {QStringLiteral("MNT_AVOIR"), QStringLiteral("Avoir"), 100, ftFloat},
            {QStringLiteral("MNT_REMBOURSE"), QStringLiteral("Remboursé"), 100, ftFloat},
            {QStringLiteral("RESTE"), QStringLiteral("A Rembourser"), 100, ftFloat},
            {QStringLiteral("DF_RBT"), QStringLiteral("Remb."), 0, ftString, 1},
        },
        parent, new TAffichageAvoirs)
{
    resize(640, 420);
    QrSelect->ParamByName(QStringLiteral("CLI_CODE")).SetAsString(CliCode);
    for (const char* nom : {"MNT_AVOIR", "MNT_REMBOURSE", "RESTE"})
        FormaterChamp(QrSelect->FieldByName(QString::fromLatin1(nom)), FormatMontant, QString());
    DbgExercice->setColumnHidden(ColRbt, true);

    QrTotaux = new TSQuery(this);
    QrTotaux->setObjectName(QStringLiteral("QrTotaux"));
    // Sum gives null for a customer without credit notes; Coalesce turns it into 0.
    QrTotaux->SetSQL(QStringLiteral("Select Coalesce(Sum(MNT_AVOIR), 0) As AVOIR, Coalesce(Sum(MNT_REMBOURSE), 0) As REMBOURSE "
                                    "From CLI_AVOIR Where CLI_CODE = :CLI_CODE"));
    QrTotaux->ParamByName(QStringLiteral("CLI_CODE")).SetAsString(CliCode);
    QrTotaux->AddField(QStringLiteral("AVOIR"), ftFloat);
    QrTotaux->AddField(QStringLiteral("REMBOURSE"), ftFloat);

    LblTotalAvoir = Total(this, "LblTotalAvoir");
    LblTotalRembourse = Total(this, "LblTotalRembourse");
    LblTotalReste = Total(this, "LblTotalReste");
    auto* totaux = new QHBoxLayout;
    totaux->addStretch();
    totaux->addWidget(new QLabel(QStringLiteral("Totaux :"), this));
    totaux->addWidget(LblTotalAvoir);
    totaux->addWidget(LblTotalRembourse);
    totaux->addWidget(LblTotalReste);
    Disposition->insertLayout(1, totaux);

    // Nothing is chosen: the one way out is "Fermer" (or Escape).
    BtnValider->hide();
    BtnValider->setEnabled(false);
    // Cuts the link from the grid's double click to this form, so that it no longer acts as a
    // choice.
    disconnect(DbgExercice, &QAbstractItemView::doubleClicked, this, nullptr);
    // The same button under a second name, not a new one; by object name it is now found as
    // "BtnFermer".
    BtnFermer = BtnAnnuler;
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->setText(QStringLiteral("Fermer"));
}

// The totals are read again each time the window is shown. The rest, taken as a difference of
// sums, equals the sum of the RESTE column: notes of 120 and 30, refunded 50 and 30, give 150 - 80
// = 70, as do 70 + 0.
void TFrmAideAvoirClient::showEvent(QShowEvent* event)
{
    TFrmListeSelection::showEvent(event);
    QrTotaux->Close();
    QrTotaux->Open();
    const double avoir = QrTotaux->FieldByName(QStringLiteral("AVOIR")).AsFloat();
    const double rembourse = QrTotaux->FieldByName(QStringLiteral("REMBOURSE")).AsFloat();
    LblTotalAvoir->setText(TexteMontant(avoir));
    LblTotalRembourse->setText(TexteMontant(rembourse));
    LblTotalReste->setText(TexteMontant(avoir - rembourse));
}

// Modal: exec returns when the window closes, and the unique_ptr then deletes it.
void VisuAvoirsClient(const QString& CliCode)
{
    const auto fiche = std::make_unique<TFrmAideAvoirClient>(CliCode);
    fiche->exec();
}
