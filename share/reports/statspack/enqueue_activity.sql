--| Enqueue (lock) types that made sessions wait during the interval: how many times each was requested (gets),
--| how many requests had to wait, and the share of requests that waited. TX waits are row lock or ITL
--| contention between transactions, TM waits often unindexed foreign keys, HW and ST space management.
select name,
       gets "Gets",
       waits "Waits",
       decode(gets, 0, 0, least(100, 100 * waits / gets)) "Percent Waited"
  from (select e.name name,
               e.gets - nvl(b.gets, 0) gets,
               e.waits - nvl(b.waits, 0) waits
          from stats$enqueuestat b, stats$enqueuestat e
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.name(+) = e.name
           and e.waits > nvl(b.waits, 0))
 order by waits desc, gets desc
