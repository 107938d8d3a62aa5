#include "ExportClasseur.h"

#include "AttenteExport.h"
#include "Horloge.h"
#include "JournalExport.h"
#include "Messages.h"
#include "RegistreFenetres.h"
#include "UClasses.h"

#include <QDir>

#include <memory>

QString ExporterClasseur(const TExportClasseur& Export)
{
    const QString horodatage = HorodatageFichier(Maintenant());
    const QString dossier = DossierExportExcel();
    const QString log = dossier + QStringLiteral("log_export_") + Export.NomLog + QLatin1Char('-') + horodatage + QStringLiteral(".log");
    const QString fichier = dossier + QStringLiteral("export_") + Export.NomClasseur + horodatage + QStringLiteral(".xlsx");
    std::unique_ptr<TAttenteExport> attente = Fenetres::AttendreExport ? Fenetres::AttendreExport(Export.Lignes) : nullptr;
    if (attente && !Export.TitreAttente.isEmpty())
        attente->Titrer(Export.TitreAttente);
    for (const QString& ligne : {TiretsJournal, DateHeureJournal() + QStringLiteral(" DEBUT DU TRAITEMENT") + Export.Operation, TiretsJournal})
        EcrireLigneFichier(log, ligne);
    int faits = 0;
    const auto cloturer = [&] {
        const QString lignes[] = {QString(), Export.LibelleCompte + QString::number(faits), QString(), TiretsJournal,
            DateHeureJournal() + QStringLiteral(" FIN DU TRAITEMENT") + Export.Operation, TiretsJournal};
        for (const QString& ligne : lignes)
            EcrireLigneFichier(log, ligne);
    };
    try {
        TClasseurXlsx classeur(fichier);
        for (int colonne = 0; colonne < Export.Entetes.size(); ++colonne)
            classeur.Texte(0, colonne, Export.Entetes[colonne]);
        for (int ligne = 1; ligne <= Export.Lignes; ++ligne) {
            Export.Ecrire(classeur, ligne);
            ++faits;
            if (attente)
                attente->Avancer(faits);
        }
        classeur.Enregistrer();
    } catch (...) {
        // No workbook reached the folder: none of its rows counts.
        faits = 0;
        try {
            cloturer();
        } catch (const std::exception&) {
        }
        throw;
    }
    cloturer();
    if (MessageDlgInfoAsk(QStringLiteral("Traitement Terminé avec succès"),
            QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement d'exportation"))
        && attente)
        attente->MontrerLog(log, Export.TitreLog);
    attente.reset();
    MessageDlgInfo(QStringLiteral("Votre fichier Excel a été exporté dans le répertoire ") + QDir::toNativeSeparators(dossier));
    return fichier;
}
