#pragma once
// The account both programs connect to the database with: the settings UtilisateurBase and
// MotDePasseBase of the section "Installation".

#include <QString>

QString UtilisateurBase();
QString MotDePasseBase();
