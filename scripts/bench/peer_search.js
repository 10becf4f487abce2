// The peer search (as peer_search.py describes it) with SheetJS: walks the
// folder, reads every *.xls (either format: SheetJS looks at the bytes),
// tests every text cell, one hit per sheet row at its leftmost matching cell.
// Prints one JSON line.
//     node peer_search.js FOLDER TEXT [HITS_FILE]
const fs = require("fs");
const path = require("path");
const XLSX = require(path.join(process.env.BENCH_NODE_MODULES, "xlsx"));
const [folder, text, hitsOut] = process.argv.slice(2);
const sought = text.toLowerCase();
const start = process.hrtime.bigint(), cpu = process.cpuUsage();
let files = 0, failed = 0, cells = 0;
const hits = [];
function walk(dir) {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
        if (e.name.startsWith(".")) continue;
        const full = path.join(dir, e.name);
        if (e.isDirectory()) walk(full);
        else if (/\.xls$/i.test(e.name)) search(full);
    }
}
function search(file) {
    files++;
    let book;
    try { book = XLSX.readFile(file, { dense: true, cellFormula: false, cellHTML: false, cellText: false }); }
    catch (e) { failed++; return; }
    const rel = path.relative(folder, file).split(path.sep).join("\\");
    for (const name of book.SheetNames) {
        const sheet = book.Sheets[name];
        if (!sheet["!ref"]) continue;
        const range = XLSX.utils.decode_range(sheet["!ref"]);
        const rows = XLSX.utils.sheet_to_json(sheet, { header: 1, raw: true, defval: null, blankrows: true });
        cells += (range.e.r + 1) * (range.e.c + 1);
        rows.forEach((row, r) => {
            const c = row.findIndex(v => typeof v === "string" && v.toLowerCase().includes(sought));
            if (c >= 0) hits.push(rel + "|" + name + "|" + XLSX.utils.encode_col(c + range.s.c) + (r + range.s.r + 1));
        });
    }
}
walk(folder);
const seconds = Number(process.hrtime.bigint() - start) / 1e9, used = process.cpuUsage(cpu);
if (hitsOut) fs.writeFileSync(hitsOut, hits.sort().map(h => h + "\n").join(""));
console.log(JSON.stringify({ tool: "sheetjs", files, failed, cells, hits: hits.length, seconds: +seconds.toFixed(3),
                             cpu_seconds: +((used.user + used.system) / 1e6).toFixed(3),
                             peak_rss_kib: Math.round(process.resourceUsage().maxRSS) }));
