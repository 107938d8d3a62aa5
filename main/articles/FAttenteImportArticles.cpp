/*
 * Relays the article import's progress, counters and log to the windows that show them: the shared
 * window Fenetre for the first two, a modal memo window for the log.
 */
#include "FAttenteImportArticles.h"

#include "FMemoImport.h"

TAttenteImportArticles::TAttenteImportArticles(QWidget* Origine)
    : Fenetre(QStringLiteral("Traitement du fichier Articles/Prestations"),
        {QStringLiteral("Articles/Prestations créés"), QStringLiteral("Articles/Prestations mis à jour"),
            QStringLiteral("Erreurs dans le fichier importé"), QStringLiteral("Articles/Prestations en erreur")})
    , origine_(Origine)
{
    Fenetre.CacherInformations();
    Fenetre.Progress(0);
}

void TAttenteImportArticles::Avancer(int Pourcent)
{
    Fenetre.StepProgress(Pourcent);
}

void TAttenteImportArticles::Compter(const TCompteursImport& Compteurs, int Total)
{
    // The arguments follow the constructor's four captions, the fourth count being a constant 0.
    Fenetre.Compter(Compteurs.Crees, Compteurs.MisAJour, Compteurs.Erreurs, 0, Compteurs.Traites, Total);
}

void TAttenteImportArticles::MontrerLog(const QString& Log)
{
    // The QPointer origine_ reads as null once the caller's widget is destroyed.
    FrmMemoImport = new TFrmMemoImport(origine_, Log, QStringLiteral("Résultat de l'importation des articles/prestations"));
    FrmMemoImport->exec();
}
