#include "ExportClasseur.h"

#include "AttenteExport.h"
#include "Horloge.h"
#include "JournalExport.h"
#include "Messages.h"
#include "RegistreFenetres.h"
#include "UClasses.h"

#include <QDir>

#include <exception>
#include <memory>

namespace {

QString RaisonEchec(const std::exception_ptr& Erreur)
{
    try {
        std::rethrow_exception(Erreur);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

} // namespace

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
    const auto cloturer = [&](const QString& Raison) {
        QStringList lignes{QString(), Export.LibelleCompte + QString::number(faits)};
        if (!Export.LibelleErreur.isEmpty() && !Raison.isNull())
            lignes << Export.LibelleErreur + Raison;
        lignes << QString() << TiretsJournal
               << DateHeureJournal() + QStringLiteral(" FIN DU TRAITEMENT") + (Export.OperationFin.isEmpty() ? Export.Operation : Export.OperationFin)
               << TiretsJournal;
        for (const QString& ligne : lignes)
            EcrireLigneFichier(log, ligne);
    };
    try {
        TClasseurXlsx classeur(fichier);
        for (int colonne = 0; colonne < Export.Entetes.size(); ++colonne)
            classeur.Texte(0, colonne, Export.Entetes[colonne]);
        const auto ecrire = [&] {
            int ligne = 1;
            for (int element = 0; element < Export.Lignes; ++element) {
                if (Export.EcrireElement)
                    ligne = Export.EcrireElement(classeur, element, ligne);
                else
                    Export.Ecrire(classeur, ligne++);
                ++faits;
                if (attente)
                    attente->Avancer(faits);
            }
        };
        if (Export.Encadrer)
            Export.Encadrer(ecrire);
        else
            ecrire();
        classeur.Enregistrer();
    } catch (...) {
        // No workbook reached the folder. The failure the user must see is the first one, not one
        // of the log that follows it.
        if (!Export.CompteApresEchec)
            faits = 0;
        const std::exception_ptr erreur = std::current_exception();
        try {
            cloturer(RaisonEchec(erreur));
        } catch (const std::exception&) {
        }
        throw;
    }
    cloturer(QString());
    if (MessageDlgInfoAsk(QStringLiteral("Traitement Terminé avec succès"),
            QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement d'exportation"))
        && attente)
        attente->MontrerLog(log, Export.TitreLog);
    attente.reset();
    MessageDlgInfo(Export.MessageDossier + QDir::toNativeSeparators(dossier));
    return fichier;
}
