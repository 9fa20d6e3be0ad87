#pragma once

#include <QString>

// The scoring set-up's windows: registers every window by its name (the scoring screen opens
// frmpoints, frmdivisions and FrmAges, the event list and the main window the two masters screens;
// FormPointValues and frmmultdiv have no caller) and answers the notifier's requests of the scoring
// set-up. Called once by registerAreaWindows().
void registerScoringWindows();

// The dialogs other screens call with their arguments, in the Loader pattern; other areas reach them
// through the notifier (getLetter, qualityScores, whichTeams).
// FrmQualityScores.Loading (the scoring screen).
void qualityScoresLoading(qint16& method, qint16& size);
// frmWhichTeams.WhichTeams (the dual-meet report).
void whichTeams(QString& first, QString& second);
// frmGetLetter.GetLetter (relay entries and the results grid).
void GetLetter(QString& letter, QString& age, QString& sex, qint16& multiAge, qint16& ev,
               QString& multiLetter);
