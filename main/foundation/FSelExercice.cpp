#include "FSelExercice.h"

#include "QrSigma.h"
#include "TailleEcran.h"

#include <QIdentityProxyModel>

#include <memory>

namespace {

constexpr int ColonneCloture = 3;

// "Clôturé" is a check box, ticked for "T".
class ModeleExercices : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == ColonneCloture) {
            if (role == Qt::CheckStateRole)
                return int(QIdentityProxyModel::data(index, Qt::DisplayRole).toString() == QStringLiteral("T") ? Qt::Checked : Qt::Unchecked);
            if (role == Qt::DisplayRole)
                return {};
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

TFrmSelExercice::TFrmSelExercice(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelExercice"), QStringLiteral("Sélection de l'exercice"),
        QStringLiteral("Select * From Exercices\nOrder By DT_FIN_EX Desc"),
        {{QStringLiteral("ID"), QStringLiteral("Exercice"), 100, ftInteger},
            {QStringLiteral("DT_DEB_EX"), QStringLiteral("Date de début"), 150, ftDateTime},
            {QStringLiteral("DT_FIN_EX"), QStringLiteral("Date de fin"), 150, ftDateTime},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("Clôturé"), 100, ftString, 1}},
        parent, new ModeleExercices)
{
    TaillerFenetre(*this, {560, 320});
}

bool SelectionExercice(int& IdExercice, QDate& DebutExercice, QDate& FinExercice, bool& Cloture)
{
    const auto Fiche = std::make_unique<TFrmSelExercice>();
    if (Fiche->exec() != QDialog::Accepted)
        return false;
    const TSQuery& q = *Fiche->QrSelect;
    IdExercice = q.FieldByName(QStringLiteral("ID")).AsInteger();
    DebutExercice = q.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date();
    FinExercice = q.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date();
    Cloture = q.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QStringLiteral("T");
    return true;
}
