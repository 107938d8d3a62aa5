#include "LectureClasseur.h"

#include "LectureXls.h"
#include "LectureXlsx.h"

#include <QFile>

#include <algorithm>

std::optional<TFeuilleLue> LirePremiereFeuille(const QString& Fichier)
{
    QFile fichier(Fichier);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray signature = fichier.read(8);
    fichier.close();
    std::optional<TFeuilleLue> feuille;
    if (signature.startsWith("PK\x03\x04"))
        feuille = LireFeuilleXlsx(Fichier);
    else if (signature == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        feuille = LireFeuilleXls(Fichier);
    if (!feuille)
        return std::nullopt;
    // The rows past the last value are left out, whatever extent the file declares.
    auto vide = [](const QVector<TCelluleLue>& ligne) {
        return std::all_of(ligne.begin(), ligne.end(), [](const TCelluleLue& c) { return c.Texte.isEmpty(); });
    };
    while (!feuille->isEmpty() && vide(feuille->last()))
        feuille->removeLast();
    return feuille;
}

TCelluleLue CelluleLue(const TFeuilleLue& Feuille, int Ligne, int Colonne)
{
    if (Ligne < 0 || Ligne >= Feuille.size() || Colonne < 0 || Colonne >= Feuille[Ligne].size())
        return {};
    return Feuille[Ligne][Colonne];
}

std::optional<double> NombreCellule(const TCelluleLue& Cellule)
{
    if (Cellule.Nombre)
        return Cellule.Valeur;
    QString texte = Cellule.Texte;
    texte.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    if (texte.count(QLatin1Char(',')) + texte.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    texte.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valeur = texte.toDouble(&ok);
    if (!ok || texte.contains(QLatin1Char('e'), Qt::CaseInsensitive) || texte.contains(QLatin1String("inf"), Qt::CaseInsensitive)
        || texte.contains(QLatin1String("nan"), Qt::CaseInsensitive))
        return std::nullopt;
    return valeur;
}
