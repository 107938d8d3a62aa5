/*
 * Turns a report into pages on a paint device or into a PDF file, and tells the user how the write
 * went. The TRapport values made here hold a reference to their report and do nothing until they
 * are called, so the report must outlive them. NombrePagesDocument is shared by the whole program
 * and carries the page total.
 */
#include "ExportEdition.h"

#include "Globales.h"
#include "Messages.h"
#include "QuickRep.h"
#include "ServicesPrincipale.h"
#include "Sorties.h"
#include "UClassesParam.h"

#include <exception>

void PreparerAvecTotal(TQuickRep& Rapport)
{
    if (!Rapport.TotalPages) {
        // Nothing prints the total: the one pass counts the pages.
        Rapport.Preparer();
        NombrePagesDocument = Rapport.NombrePages();
        return;
    }
    // The count must be stored before Preparer lays out the pages that print it: a 3-page report
    // would otherwise show the total left by an earlier document.
    NombrePagesDocument = Rapport.CompterPages();
    Rapport.Preparer();
}

TRapport RapportAvecTotal(TQuickRep& Rapport)
{
    return [&Rapport](QPagedPaintDevice& Peripherique) {
        PreparerAvecTotal(Rapport);
        DessinerPages(Rapport, Peripherique);
    };
}

TRapport PagesPreparees(const TQuickRep& Rapport)
{
    return [&Rapport](QPagedPaintDevice& Peripherique) { DessinerPages(Rapport, Peripherique); };
}

void ExporterPagesAffichees(const TQuickRep& Rapport)
{
    const QString dossier = Chemins->WChemResultat();
    const QString nom = NomFichierUniqueSeul(dossier, Rapport.ReportTitle + QStringLiteral(".pdf"), ParamGeneraux->WReplaceFichier());
    GenererPDF(dossier + nom, [&] { EnregistrerRapportPDF(PagesPreparees(Rapport), dossier, nom); });
}

bool EssayerPDF(const QString& Chemin, const std::function<void()>& Ecrire)
{
    try {
        Ecrire();
    } catch (const std::exception& e) {
        // The exception's text is escaped so that a "<" in it is shown and not read as markup.
        MessageDlgErreur(
            QStringLiteral("La génération du fichier ") + Chemin + QStringLiteral(" a échoué : ") + QString::fromUtf8(e.what()).toHtmlEscaped());
        return false;
    }
    return true;
}

void GenererPDF(const QString& Chemin, const std::function<void()>& Ecrire)
{
    if (EssayerPDF(Chemin, Ecrire))
        MessageDlgInfo(QStringLiteral("La génération du fichier ") + Chemin + QStringLiteral(" a été effectué"));
}
