module.exports = function () {
  return { pathPrefix: "/docs/" };
};
