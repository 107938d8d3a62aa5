#include "LectureClasseur.h"

#include "LectureXls.h"
#include "LectureXlsx.h"

#include "Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

std::optional<TFeuilleLue> LirePremiereFeuille(const QString& Fichier, TRefusClasseur* Refus)
{
    TRefusClasseur refus = TRefusClasseur::Illisible;
    std::optional<TFeuilleLue> feuille;
    QFile fichier(Fichier);
    if (fichier.open(QIODevice::ReadOnly)) {
        const QByteArray signature = fichier.read(8);
        const qint64 taille = fichier.size();
        fichier.close();
        if (taille > OctetsMaxClasseur)
            refus = TRefusClasseur::TropGrand;
        else if (signature.startsWith("PK\x03\x04"))
            feuille = LireFeuilleXlsx(Fichier, refus);
        else if (signature == QByteArray::fromHex("d0cf11e0a1b11ae1"))
            feuille = LireFeuilleXls(Fichier, refus);
    }
    if (feuille) {
        // The rows past the last value are left out, whatever extent the file declares.
        auto vide = [](const QVector<TCelluleLue>& ligne) {
            return std::all_of(ligne.begin(), ligne.end(), [](const TCelluleLue& c) { return c.Texte.isEmpty(); });
        };
        while (!feuille->isEmpty() && vide(feuille->last()))
            feuille->removeLast();
        refus = TRefusClasseur::Aucun;
    }
    if (Refus)
        *Refus = refus;
    return feuille;
}

QString TexteClasseurTropGrand(const QString& Fichier)
{
    return QStringLiteral("Le fichier %1 est trop volumineux pour être importé : un classeur de %2\u00A0Mo, %3 lignes et %4 colonnes au plus "
                          "peut être lu. Découpez-le en plusieurs fichiers puis importez-les l'un après l'autre.")
        .arg(QFileInfo(Fichier).fileName())
        .arg(OctetsMaxClasseur / (1024 * 1024))
        .arg(QLocale(QLocale::French).toString(LignesMaxClasseur).replace(QChar(0x202F), QChar(0x00A0)))
        .arg(ColonnesMaxClasseur);
}

std::optional<TFeuilleLue> LireClasseurImport(const QString& Fichier, const QString& TexteIllisible)
{
    TRefusClasseur refus = TRefusClasseur::Aucun;
    std::optional<TFeuilleLue> feuille = LirePremiereFeuille(Fichier, &refus);
    if (!feuille)
        MessageDlgErreur(refus == TRefusClasseur::TropGrand ? TexteClasseurTropGrand(Fichier) : TexteIllisible);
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
