# Run after the game is linked (cmake -P): the page's folder gets its
# manifest and a service worker whose cache is named after what it keeps, so
# each new build of the game replaces the browser's copy.
#   -DPAGE=folder -DSOURCE=tools/web
file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${PAGE})
set(files playroom.html playroom.js playroom.wasm playroom.data manifest.webmanifest icon-192.png icon-512.png)
set(hashes "")
set(listed "")
foreach(f ${files})
  file(SHA256 ${PAGE}/${f} h)
  string(APPEND hashes ${h})
  list(APPEND listed "\"${f}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
list(JOIN listed ", " PAGE_FILES)
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js @ONLY)
