#include "Exercices.h"

#include <QDateTime>

const QString InsertionExercice = QStringLiteral(
    "INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC) VALUES (:ID, :DT_DEB_EX, :DT_FIN_EX, :EX_CLOTURE, "
    ":EX_DEFAULT, :PER_CALC)");

ParametresSql ParametresExercice(int Id, const QDate& Debut, const QDate& Fin, EtatExercice Etat, const char* Calcul)
{
    const auto drapeau = [Etat](EtatExercice e) { return (Etat & e) ? QStringLiteral("T") : QStringLiteral("F"); };
    return {{QStringLiteral("ID"), Id}, {QStringLiteral("DT_DEB_EX"), Debut.startOfDay()}, {QStringLiteral("DT_FIN_EX"), Fin.startOfDay()},
        {QStringLiteral("EX_CLOTURE"), drapeau(Clos)}, {QStringLiteral("EX_DEFAULT"), drapeau(ParDefaut)},
        {QStringLiteral("PER_CALC"), Calcul ? QVariant(QString::fromLatin1(Calcul)) : QVariant()}};
}

ParametresSql ParametresExercice(int Id, int Annee, EtatExercice Etat, const char* Calcul)
{
    return ParametresExercice(Id, QDate(Annee, 1, 1), QDate(Annee, 12, 31), Etat, Calcul);
}
