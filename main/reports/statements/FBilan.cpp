/*
 * Lays out assets and liabilities side by side in one grid and records each amount's label with
 * the module field it shows. On each calculation the module computes first, then every recorded
 * label is filled, and last the bank labels are overwritten with net figures. Fields and labels
 * are tied by names built from the line number, so a renamed field or label must change on both
 * sides.
 */
#include "FBilan.h"

#include "EtatsAnnuels.h"
#include "FEBilan.h"
#include "MBilan.h"

#include <QGridLayout>

TFrmBilan::TFrmBilan(TMdBilan& Module, const QDate& Debut, const QDate& Fin, QWidget* owner)
    : TFrmEtatAnnuel(QStringLiteral("FrmBilan"), QStringLiteral("Bilan"), Module, Debut, Fin, owner)
    , module_(Module)
{
    const char* titres[] = {"Actifs", "Brut", "Amortissements et provisions", "Net", "Ex. N-1 Net", "Passif", "Exercice N Net", "Exercice N-1 Net"};
    Legende(0, 1, QStringLiteral("Exercice N"), true);
    for (int c = 0; c < 8; ++c)
        Legende(1, c, QString::fromUtf8(titres[c]), true);

    // A value: its label, and its detail when the code names a rubric.
    const auto valeur = [this](int Ligne, int Colonne, const QString& Nom, const QString& Champ, const QString& Rubrique, bool N1, bool Gras) {
        // Field and rubric are passed separately because they can differ: the net column passes an
        // empty rubric, and the liabilities of N-1 read "PE3" but detail "P3" with the N-1 flag.
        const TRubrique* r = RubriqueBilan(Rubrique);
        valeurs_.append({Champ, r != nullptr ? ValeurRubrique(Ligne, Colonne, Nom, *r, N1, Gras) : Valeur(Ligne, Colonne, Nom, Gras)});
    };
    int ligne = 2;
    for (const TLigneBilan& a : LignesActif()) {
        Legende(ligne, 0, QString::fromUtf8(a.Ecran), a.GrasEcran);
        // A line without a positive number is a caption only, yet it still takes a grid row, since
        // the row advances outside this test.
        if (a.Ligne > 0) {
            const QString n = QString::number(a.Ligne);
            valeur(ligne, 1, QStringLiteral("LblAB") + n, QStringLiteral("AB") + n, QStringLiteral("AB") + n, false, a.GrasEcran);
            if (AvecAmortissement(a.Ligne))
                valeur(ligne, 2, QStringLiteral("LblAA") + n, QStringLiteral("AA") + n, QStringLiteral("AA") + n, false, a.GrasEcran);
            valeur(ligne, 3, QStringLiteral("LblAN") + n, QStringLiteral("AN") + n, QString(), false, a.GrasEcran);
            valeur(ligne, 4, QStringLiteral("LblANE") + n, QStringLiteral("ANE") + n, QStringLiteral("ANE") + n, true, a.GrasEcran);
        }
        ++ligne;
    }
    // Back to the first row under the headings, so the liabilities stand beside the assets.
    ligne = 2;
    for (const TLigneBilan& p : LignesPassif()) {
        Legende(ligne, 5, QString::fromUtf8(p.Ecran), p.GrasEcran);
        if (p.Ligne > 0) {
            const QString n = QString::number(p.Ligne);
            const QString nom = p.Ligne == 6 || p.Ligne == 7 ? QStringLiteral("LBlAP") : QStringLiteral("LblAP");
            valeur(ligne, 6, nom + n, QStringLiteral("P") + n, QStringLiteral("P") + n, false, p.GrasEcran);
            valeur(ligne, 7, QStringLiteral("LblAPE") + n, QStringLiteral("PE") + n, QStringLiteral("P") + n, true, p.GrasEcran);
        }
        ++ligne;
    }
    Corps->setRowStretch(ligne, 1);
}

void TFrmBilan::Calculer()
{
    module_.Calculer(DateDebut, DateFin);
    // This pass writes the full amounts, so it has to come before the bank labels are replaced
    // below.
    for (const auto& [champ, label] : valeurs_)
        label->setText(TexteUnites(module_.Valeur(champ)));
    // The debts at the bank shown net of the cash at bank (N), or the other way round (N-1);
    // the totals, the details and the print keep the full amounts.
    const auto label = [this](const char* Nom) { return findChild<TLblValeur*>(QLatin1String(Nom)); };
    const double dettes = module_.Valeur(QStringLiteral("P11")), banque = module_.Valeur(QStringLiteral("AB12"));
    // With debts of 500 and cash of 200 the label shows 300; with 200 and 500 it is blank.
    label("LblAP11")->setText(dettes > banque ? TexteUnites(dettes - banque) : QString());
    const double dettesN1 = module_.Valeur(QStringLiteral("PE11")), banqueN1 = module_.Valeur(QStringLiteral("ANE12"));
    label("LblAPE11")->setText(dettesN1 > banqueN1 ? TexteUnites(dettesN1 - banqueN1) : QString());
    // For N-1 at most one of the two labels is filled: debts of 200 against cash of 500 leave the
    // debts blank and show 300 here. Equal amounts leave both blank, as TexteUnites writes nothing
    // for zero.
    label("LblANE12")->setText(dettesN1 > banqueN1 ? QString() : TexteUnites(banqueN1 - dettesN1));
}

void TFrmBilan::Imprimer()
{
    TFrmEBilan edition(module_, DateDebut, DateFin);
    edition.Imprimer();
}
