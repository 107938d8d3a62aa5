#include "LectureXls.h"

#include "TexteCellule.h"

#include <QFile>

#include <freexl.h>

namespace {

// The library wants its handle closed even when the opening failed.
struct TXls {
    const void* Poignee = nullptr;
    ~TXls() { freexl_close(Poignee); }
};

TCelluleLue CelluleXls(const FreeXL_CellValue& Valeur)
{
    switch (Valeur.type) {
    case FREEXL_CELL_INT:
        return CelluleNombre(Valeur.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CelluleNombre(Valeur.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return {QString::fromUtf8(Valeur.value.text_value), false, 0};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        // The library writes them "yyyy-MM-dd", with the time after a space.
        return CelluleDate(QDate::fromString(QString::fromLatin1(Valeur.value.text_value).left(10), QStringLiteral("yyyy-MM-dd")));
    case FREEXL_CELL_TIME:
        return {QString::fromLatin1(Valeur.value.text_value), false, 0};
    default:
        return {};
    }
}

} // namespace

std::optional<TFeuilleLue> LireFeuilleXls(const QString& Fichier, TRefusClasseur& Refus)
{
    Refus = TRefusClasseur::Illisible;
    TXls xls;
    if (freexl_open(QFile::encodeName(Fichier).constData(), &xls.Poignee) != FREEXL_OK)
        return std::nullopt;
    unsigned int protection = 0, feuilles = 0;
    if (freexl_get_info(xls.Poignee, FREEXL_BIFF_PASSWORD, &protection) != FREEXL_OK || protection == FREEXL_BIFF_OBFUSCATED
        || freexl_get_info(xls.Poignee, FREEXL_BIFF_SHEET_COUNT, &feuilles) != FREEXL_OK || feuilles == 0)
        return std::nullopt;
    unsigned int lignes = 0;
    unsigned short colonnes = 0;
    if (freexl_select_active_worksheet(xls.Poignee, 0) != FREEXL_OK || freexl_worksheet_dimensions(xls.Poignee, &lignes, &colonnes) != FREEXL_OK)
        return std::nullopt;
    if (lignes > unsigned(LignesMaxClasseur) || colonnes > ColonnesMaxClasseur || qint64(lignes) * colonnes > CellulesMaxClasseur) {
        Refus = TRefusClasseur::TropGrand;
        return std::nullopt;
    }
    TFeuilleLue feuille(qsizetype(lignes), {});
    for (unsigned int l = 0; l < lignes; ++l) {
        QVector<TCelluleLue>& ligne = feuille[int(l)];
        ligne.resize(colonnes);
        for (unsigned short c = 0; c < colonnes; ++c) {
            FreeXL_CellValue valeur;
            if (freexl_get_cell_value(xls.Poignee, l, c, &valeur) != FREEXL_OK)
                return std::nullopt;
            ligne[c] = CelluleXls(valeur);
        }
    }
    return feuille;
}
