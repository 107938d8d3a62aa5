/*
 * Lays state colours and fonts over a list model by reading the flags of the matching dataset
 * record each time the view asks for a foreground or font role.
 */
#include "CouleursEtats.h"

#include "DataSet.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

TCouleursEtats::TCouleursEtats(const TDataSet& DataSet, const QColor& Annulee, Couleur Autres, QObject* parent)
    : QIdentityProxyModel(parent)
    , dataSet_(DataSet)
    , annulee_(Annulee)
    , autres_(std::move(Autres))
{
}

// Paid wins over validated, so a paid draft also gets the text colour, read from the palette at
// each call.
TCouleursEtats::Couleur TCouleursEtats::ParEtat(const QColor& Validee, const QColor& Brouillon)
{
    return [Validee, Brouillon](bool Valide, bool Reglee) -> QVariant {
        if (Reglee)
            return QGuiApplication::palette().color(QPalette::WindowText);
        return Valide ? Validee : Brouillon;
    };
}

QVariant TCouleursEtats::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::ForegroundRole && role != Qt::FontRole) || !dataSet_.Active())
        return QIdentityProxyModel::data(index, role);
    const auto oui = [this](const char* Colonne) { return dataSet_.FieldByName(QLatin1String(Colonne)).AsString() == QLatin1String("T"); };
    bool validee = false, reglee = false, annulee = false;
    // The row number serves as the record's rank, so the source model must show the records in
    // dataset order.
    dataSet_.WithRecord(index.row(), [&] {
        validee = oui("DF_VALIDE");
        reglee = oui("DF_REGLEE");
        annulee = oui("DF_ANNULEE");
    });
    if (role == Qt::FontRole) {
        if (!annulee)
            return QIdentityProxyModel::data(index, role);
        QFont police;
        police.setItalic(true);
        police.setStrikeOut(true);
        return police;
    }
    return annulee ? QVariant(annulee_) : autres_(validee, reglee);
}
