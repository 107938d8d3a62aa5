#pragma once
// Hands a message to the user's own mail program, which shows it in its compose window: the
// program of the setting "Installation/ProgrammeMail" ("xdg-email" by default), called with
// xdg-email's options.

#include "ProgrammeExterne.h"

#include <QString>
#include <QStringList>

// Recipient classes of the old mail interface the callers still speak.
inline constexpr int ClasseDestinataireA = 1;
inline constexpr int ClasseDestinataireCopie = 2;
inline constexpr int ClasseDestinataireCopieCachee = 3;

struct MessageMail {
    QString Sujet;
    QString Corps;
    // One recipient entry: callers put the addresses, separated by ";", either in the name (with an
    // empty address) or in the address.
    QString NomDestinataire;
    QString AdresseDestinataire;
    int ClasseDestinataire = ClasseDestinataireA;
    // Full paths, attached in this order.
    QStringList PiecesJointes;
};

// Success means the mail program took the message; the user may still change or cancel it there.
ResultatProgramme OuvrirMessageMail(const MessageMail& Message);
