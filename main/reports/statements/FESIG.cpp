/*
 * Prints the management balances from the list of lines that the screen also uses, so both show
 * the same lines in the same order. Each line takes its four field names from the module by its
 * number and becomes one row of a single detail band. Lines computed from other lines stand out in
 * bold on grey.
 */
#include "FESIG.h"

#include "FormatNombre.h"
#include "MSIG.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QString TexteNombre(double Valeur)
{
    return FormatFloat(QString(), Valeur);
}

// Left edges of the four amount columns. The captions, 330 wide, stop before 335, and the last
// column ends at 625 + 90 = 715 of the 718 available in portrait.
const int Colonnes[] = {335, 430, 525, 625};
const int LargeurValeur = 90;

} // namespace

TFrmESIG::TFrmESIG(TMdSIG& Module, const QDate& Debut, const QDate& Fin)
    : TFrmESynthese(Module, QStringLiteral("Soldes Intermédiaires de Gestion"), QStringLiteral("Soldes Intermédiaires de Gestion (SIG)"),
        QPageLayout::Portrait, Debut, Fin)
{
    TQRBand& titres = EnTeteColonnes();
    // A title wider than its column goes on to a second line rather than over its neighbour.
    titres.Height = 74;
    const char* entetes[] = {"Rubrique", "Exercice N", "Exercice N-1", "Exercice N - (N-1)", "Evolution (%)"};
    for (int i = 0; i < 5; ++i) {
        // Colonnes holds only the amounts, so title 1 takes Colonnes[0], and title 0 stands at the
        // left edge.
        TQRLabel& l = Texte(titres, QStringLiteral("LblColonne%1").arg(i), i == 0 ? 0 : Colonnes[i - 1], 38, i == 0 ? 300 : LargeurValeur,
            QString::fromUtf8(entetes[i]), true, i == 0 ? taLeftJustify : taRightJustify);
        l.SetFontSize(10);
        l.WordWrap = i > 0;
        l.Height = 34;
    }

    TQRBand& detail = Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = int(LignesSIG().size()) * HauteurLigne + 4;
    const QColor gris = QGuiApplication::palette().color(QPalette::Button);
    int top = 2;
    for (const TLigneSIG& l : LignesSIG()) {
        // A line with terms is a total of other lines; one without is a rubric of accounts.
        const bool total = !l.Termes.empty();
        TQRLabel& libelle = Texte(detail, QStringLiteral("LblLigne%1").arg(l.Numero), 0, top, 330, QString::fromUtf8(l.Imprime), total);
        if (total)
            libelle.Color = gris;
        // Same order as Colonnes and the titles: N, N-1, difference, evolution.
        const QString champs[] = {TMdSIG::ChampN(l.Numero), TMdSIG::ChampN1(l.Numero), TMdSIG::ChampTot(l.Numero), TMdSIG::ChampPourc(l.Numero)};
        for (int c = 0; c < 4; ++c) {
            TQRDBText& v = Montant(detail, champs[c], Colonnes[c], top, LargeurValeur, total, TexteNombre);
            if (total)
                v.Color = gris;
        }
        top += HauteurLigne;
    }
    Terminer(QStringLiteral("Ombrix ZOZUV-ORIDURUD-TVA 2024-Update-3.08"));
}
