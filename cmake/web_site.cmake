# Writes the service worker of the site (cmake -P): its cache is named after
# the hash of every other file, so each build that changes one is a new
# version. -DSOURCE=web/sw.js -DSITE=<site folder>
set(hashes "")
foreach(file index.html tavimo.js tavimo.wasm manifest.webmanifest icon.svg icon-256.png)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TAVIMO_SITE_VERSION)
configure_file(${SOURCE} ${SITE}/sw.js @ONLY)
