/*
 * Shows the management balances as a grid with one row for each line of the shared list and four
 * amounts beside the caption. The labels are not kept in members: the constructor names them
 * through NomLabel and Calculer finds them again by the same names. The figures come from the
 * module by field name, once it has computed both periods.
 */
#include "FSIG.h"

#include "EtatsAnnuels.h"
#include "FESIG.h"
#include "MSIG.h"

#include <QGridLayout>

namespace {

QString NomLabel(int Ligne, const char* Colonne)
{
    // The N label of line 25 kept the case it was first given.
    if (Ligne == 25 && *Colonne == '\0')
        return QStringLiteral("LBlLig25");
    return QStringLiteral("LblLig%1").arg(Ligne) + QLatin1String(Colonne);
}

} // namespace

TFrmSIG::TFrmSIG(TMdSIG& Module, const QDate& Debut, const QDate& Fin, QWidget* owner)
    : TFrmEtatAnnuel(QStringLiteral("FrmSIG"), QStringLiteral("Soldes Intermédiaires de Gestion (SIG)"), Module, Debut, Fin, owner)
    , module_(Module)
{
    const char* titres[] = {"Rubrique", "Exercice N", "Exercice N-1", "Exercice N - (N-1)", "Evolution (%)"};
    for (int c = 0; c < 5; ++c)
        Legende(0, c, QString::fromUtf8(titres[c]), true);
    // No gap between cells, so the blue of a total runs unbroken across its row.
    Corps->setHorizontalSpacing(0);
    for (const TLigneSIG& l : LignesSIG()) {
        // The line number is also the grid row; row 0 holds the titles.
        const int ligne = l.Numero;
        const bool total = !l.Termes.empty();
        QList<QLabel*> cellules{Legende(ligne, 0, QString::fromUtf8(l.Libelle), total)};
        for (const bool n1 : {false, true}) {
            const QString nom = NomLabel(ligne, n1 ? "N" : "");
            // Totals have no accounts of their own, so they get no click. On other lines N can
            // always be clicked, N-1 only where the line allows it.
            cellules << (!total && (!n1 || l.ClicN1) ? ValeurRubrique(ligne, 1 + int(n1), nom, l.Rubrique, n1)
                                                     : Valeur(ligne, 1 + int(n1), nom, total));
        }
        cellules << Valeur(ligne, 3, NomLabel(ligne, "Tot"), total) << Valeur(ligne, 4, NomLabel(ligne, "Pourc"), total);
        if (total)
            for (QLabel* c : cellules)
                c->setStyleSheet(QStringLiteral("background-color: rgb(24, 90, 156); color: white; padding: 1px 4px;"));
    }
    // The empty row under the last line takes the spare height and keeps the lines close together.
    Corps->setRowStretch(34, 1);
}

void TFrmSIG::Calculer()
{
    // Must come first: the values read below are the ones this call computes.
    module_.Calculer(DateDebut, DateFin);
    const auto label = [this](int Ligne, const char* Colonne) { return findChild<TLblValeur*>(NomLabel(Ligne, Colonne)); };
    for (const TLigneSIG& l : LignesSIG()) {
        const int n = l.Numero;
        label(n, "")->setText(TexteCentimes(module_.Valeur(TMdSIG::ChampN(n))));
        label(n, "N")->setText(TexteCentimes(module_.Valeur(TMdSIG::ChampN1(n))));
        label(n, "Tot")->setText(TexteCentimes(module_.Valeur(TMdSIG::ChampTot(n))));
        // No evolution from a year without value.
        label(n, "Pourc")->setText(module_.Valeur(TMdSIG::ChampN1(n)) == 0 ? QString() : TexteCentimes(module_.Valeur(TMdSIG::ChampPourc(n))));
    }
}

void TFrmSIG::Imprimer()
{
    // A new layout for each print, on the module the screen has already computed.
    TFrmESIG edition(module_, DateDebut, DateFin);
    edition.Imprimer();
}
