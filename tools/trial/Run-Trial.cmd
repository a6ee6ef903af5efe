@echo off
rem Copyright (c) 2026 The Quorvel developers
rem SPDX-License-Identifier: MIT
rem The trial of the contract checker on this machine: Quorvel_Trial.exe beside this file runs
rem the checker on the sample renderers and on the stand-in renderer's plays (plays.txt) and
rem writes trial.txt here. "Run-Trial.cmd full" adds the samples' level 10 (two-minute runs).
rem The table is read by that program, not by cmd, so nothing in it is ever a command.
setlocal
"%~dp0Quorvel_Trial.exe" %*
set "trialStatus=%errorlevel%"
pause
exit /b %trialStatus%
