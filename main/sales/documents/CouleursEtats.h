#pragma once
// The rows of a list of sales documents in the colours of their states, read from the row's
// DF_VALIDE, DF_REGLEE and DF_ANNULEE: a cancelled document struck out in italics in the list's
// colour for it, the others in the colour the list gives their states (none: the text colour).
// The state boxes themselves are ticked by their fields' flag.

#include <QColor>
#include <QIdentityProxyModel>

#include <functional>

class TDataSet;

class TCouleursEtats : public QIdentityProxyModel {
public:
    // The colour of a document not cancelled, or an empty value for the text colour.
    using Couleur = std::function<QVariant(bool Validee, bool Reglee)>;

    TCouleursEtats(const TDataSet& DataSet, const QColor& Annulee, Couleur Autres, QObject* parent);

    // The rule of most lists: a paid document in the text colour, a validated one in Validee, a
    // draft in Brouillon.
    static Couleur ParEtat(const QColor& Validee, const QColor& Brouillon);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TDataSet& dataSet_;
    QColor annulee_;
    Couleur autres_;
};
