# The peer search (as peer_search.py describes it) with R readxl: walks the
# folder, reads every *.xls (BIFF or .xlsx content, chosen by its first
# bytes since every file is named .xls) sheet by sheet as text, one hit per
# sheet row at its leftmost matching cell. Prints one JSON line.
#     Rscript peer_search.R FOLDER TEXT [HITS_FILE]
args <- commandArgs(trailingOnly = TRUE)
suppressMessages(library(readxl))
folder <- normalizePath(args[1])
sought <- tolower(enc2utf8(args[2]))
letters_of <- function(n) { s <- ""; while (n > 0) { s <- paste0(LETTERS[(n - 1) %% 26 + 1], s); n <- (n - 1) %/% 26 }; s }
start <- proc.time(); wall <- Sys.time()
paths <- list.files(folder, pattern = "\\.[xX][lL][sS]$", recursive = TRUE, all.files = FALSE, full.names = TRUE)
paths <- paths[!grepl("/\\.", substring(paths, nchar(folder) + 1))]
files <- 0; failed <- 0; cells <- 0; hits <- character()
for (path in paths) {
  files <- files + 1
  ok <- tryCatch({
    xlsx <- identical(format_from_signature(path), "xlsx")
    read <- if (xlsx) read_xlsx else read_xls
    # excel_sheets goes by the name, and every name here ends in .xls.
    sheets <- if (xlsx) readxl:::xlsx_sheets(path) else readxl:::xls_sheets(path)
    rel <- gsub("/", "\\\\", substring(path, nchar(folder) + 2))
    for (sheet in sheets) {
      d <- suppressWarnings(suppressMessages(read(path, sheet = sheet, col_names = FALSE, col_types = "text", .name_repair = "minimal")))
      cells <- cells + nrow(d) * ncol(d)
      if (nrow(d) == 0) next
      found <- rep(NA_integer_, nrow(d))
      for (c in rev(seq_len(ncol(d)))) found[grepl(sought, tolower(d[[c]]), fixed = TRUE)] <- c
      for (r in which(!is.na(found))) hits <- c(hits, paste0(rel, "|", sheet, "|", letters_of(found[r]), r))
    }
    TRUE
  }, error = function(e) FALSE)
  if (!ok) failed <- failed + 1
}
t <- proc.time() - start
if (length(args) > 2) writeLines(sort(hits, method = "radix"), args[3], useBytes = TRUE)
cat(sprintf('{"tool": "readxl", "files": %d, "failed": %d, "cells": %.0f, "hits": %d, "seconds": %.3f, "cpu_seconds": %.3f}\n',
            files, failed, cells, length(hits), as.numeric(difftime(Sys.time(), wall, units = "secs")), t[["user.self"]] + t[["sys.self"]]))
